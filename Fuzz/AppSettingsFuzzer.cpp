// The stored app settings (consent, sound kinds, keys): whatever the store holds under their key, the game
// starts with settings within bounds, keeps what it cannot read aside, and saves what reads back the same.
#include "Fuzz/FuzzCheck.hpp"
#include "Sources/Services/Settings/AppSettingsService.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace pellwyn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string domain = AppSettingsService::defaultDomain;
    const platform::Value stored(platform::Bytes(data, data + size));
    auto storage = std::make_shared<InMemoryStorage>();
    storage->setValueForKey(stored, domain);
    AppSettingsService service(storage, domain);
    const AppSettings settings = service.settings();
    fuzz::check(settings.keys >= 0, "a player never starts with fewer than no keys");
    const auto kept = storage->valueForKey(domain + ".unreadable");
    fuzz::check(!kept || (*kept == stored && settings == AppSettings::defaultSettings()),
                "what could not be read is kept aside as it was, and the defaults hold");
    service.update([](AppSettings&) {});
    fuzz::check(AppSettingsService(storage, domain).settings() == settings,
                "saved settings read back as they were published");
    return 0;
}
