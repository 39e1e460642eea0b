// A remote-configuration response, as the service or a hostile server may send it, and the remote settings
// the game takes from it.
#include "Fuzz/FuzzCheck.hpp"
#include "Platform/Sdk/HttpRemoteConfig.hpp"
#include "Platform/Sdk/ScriptedRemoteConfig.hpp"
#include "Sources/Services/Settings/RemoteSettings.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace pellwyn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = sdk::HttpRemoteConfig::parse(std::string(fuzz::text(data, size)));
    if (parsed.error) {
        fuzz::check(parsed.values.empty(), "a refused response activates nothing");
        return 0;
    }
    sdk::ScriptedRemoteConfig client(nullptr);
    client.restore(parsed.values, sdk::RemoteConfigFetchStatus::success);
    RemoteSettings settings;
    settings.update(client);
    fuzz::check(settings.interstitialCooldown >= 0 && settings.keysPerVideo >= 0 &&
                    settings.keysVideoMultiplier >= 1,
                "remote settings stay within their bounds");
    (void)settings.multipliedKeys(settings.keysPerVideo);
    return 0;
}
