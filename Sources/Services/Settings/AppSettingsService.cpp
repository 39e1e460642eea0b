#include "Sources/Services/Settings/AppSettingsService.hpp"

#include "Utils/UtilsCore/Sources/DebugLog.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"
#include "Utils/UtilsCore/Sources/Synchronized.hpp"

namespace pellwyn {

AppSettingsService::AppSettingsService(std::shared_ptr<Storage> storage, std::string domain,
                                       const AppSettings& defaults)
    : settingsRelay(defaults), storage(std::move(storage)), domain(std::move(domain)) {
    const auto data = this->storage->dataForKey(this->domain);
    if (!data) {
        return;
    }
    try {
        settingsRelay.accept(fromJSONData<AppSettings>(*data));
    } catch (const std::exception&) {
        debugLog("corrupted settings json");
    }
}

void AppSettingsService::update(const std::function<void(AppSettings&)>& mutation) {
    synchronized(this, [&] {
        auto settings = settingsRelay.value();
        mutation(settings);
        settingsRelay.accept(settings);
        softAssertNoThrow([&] { save(settings); });
    });
}

void AppSettingsService::save(const AppSettings& settings) {
    storage->setValueForKey(platform::Value(toJSONData(settings)), domain);
}

} // namespace pellwyn
