/*
 * Loads the settings once at construction, then passes every update through a queue that publishes
 * and saves one value at a time. The queue and the publishing flag are touched only inside the
 * lock.
 */
#include "Sources/Services/Settings/AppSettingsService.hpp"

#include "Utils/UtilsCore/Sources/DebugLog.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"
#include "Utils/UtilsCore/Sources/Synchronized.hpp"

namespace pellwyn {

AppSettingsService::AppSettingsService(std::shared_ptr<Storage> storage, std::string domain,
                                       const AppSettings& defaults)
    : settingsRelay(defaults), storage(std::move(storage)), domain(std::move(domain)) {
    const auto stored = this->storage->valueForKey(this->domain);
    if (!stored) {
        return;
    }
    // This text stands when the value holds no bytes; a decoding error replaces it with its own
    // message.
    std::string problem = "the stored settings are not JSON bytes";
    try {
        if (const auto data = stored->asData()) {
            settingsRelay.accept(fromJSONData<AppSettings>(*data));
            return;
        }
    } catch (const std::exception& error) {
        problem = error.what();
    }
    // The next update saves over the stored value: what could not be read is kept aside first.
    debugLog("corrupted settings json");
    softAssertionFailure("corrupted settings", problem + this->storage->setAside(*stored, this->domain));
}

void AppSettingsService::update(const std::function<void(AppSettings&)>& mutation) {
    synchronized(this, [&] {
        // The newest value: the one being published, or the last one waiting after it.
        auto settings = waiting_.empty() ? settingsRelay.value() : waiting_.back();
        // If the mutation throws, nothing has been queued or published yet.
        mutation(settings);
        waiting_.push_back(std::move(settings));
        // A nested update only queues its value, and the outer loop picks it up. If the outer call
        // publishes 11 keys and a subscriber adds 5, 11 is saved first, then 16 is published and
        // saved.
        if (publishing_) {
            return;
        }
        publishing_ = true;
        try {
            while (!waiting_.empty()) {
                const auto next = std::move(waiting_.front());
                waiting_.pop_front();
                settingsRelay.accept(next);
                softAssertNoThrow([&] { save(next); });
            }
        } catch (...) {
            // Resetting the flag matters: left set, it would make every later update queue its
            // value and return.
            waiting_.clear();
            publishing_ = false;
            throw;
        }
        publishing_ = false;
    });
}

void AppSettingsService::save(const AppSettings& settings) {
    storage->setValueForKey(platform::Value(toJSONData(settings)), domain);
}

} // namespace pellwyn
