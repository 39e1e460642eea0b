// The remote configuration's own file (remote-config.json, the values activated by the last fetch):
// whatever it holds, the client starts, with the values it could read or none, and its next save reads back.
#include "Fuzz/FuzzCheck.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/HttpRemoteConfig.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pellwyn::fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sdk::HttpRemoteConfig::Options options;
    options.file = pellwyn::fuzz::inputFile("remote-config.json", data, size);
    options.wallClock = [] { return 1'700'000'000.0; };
    const auto loop = platform::RunLoop::makeManual();
    const auto config = sdk::HttpRemoteConfig::make(options, loop);
    const auto value = config->configValue("keys_per_video");
    // No address: the fetch fails at once and saves what the client holds (a fetch is never answered from
    // the last one here).
    config->setConfigSettings({0.0, 10.0});
    config->fetchAndActivate(nullptr);
    loop->runUntilIdle();
    const auto reread = sdk::HttpRemoteConfig::make(options, loop);
    pellwyn::fuzz::check(reread->configValue("keys_per_video") == value, "the kept values read back");
    pellwyn::fuzz::check(reread->lastFetchStatus() == sdk::RemoteConfigFetchStatus::failure,
                         "the failed fetch is kept");
    return 0;
}
