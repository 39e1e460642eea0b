// The remote configuration's own file (remote-config.json, the values activated by the last fetch):
// whatever it holds, it reads as a whole state or as none with a reason, and a state read writes a file
// that reads back the same. Decoded in memory: a fuzzer writes no files.
#include "Fuzz/FuzzCheck.hpp"
#include "Platform/Sdk/HttpRemoteConfig.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pellwyn::fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sdk::HttpRemoteConfig;
    std::string problem;
    const auto stored = HttpRemoteConfig::decode(std::string(pellwyn::fuzz::text(data, size)), problem);
    pellwyn::fuzz::check(stored || !problem.empty(), "a refused file says why");
    if (!stored) {
        return 0;
    }
    std::string none;
    const auto reread = HttpRemoteConfig::decode(HttpRemoteConfig::encode(*stored), none);
    pellwyn::fuzz::check(reread == stored, "the kept state writes and reads back the same");
    return 0;
}
