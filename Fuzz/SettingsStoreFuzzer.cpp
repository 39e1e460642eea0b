// The settings store's file (defaults.json): whatever it holds, reading keeps what it can and the store
// can always write and read back what it kept.
#include "Fuzz/FuzzCheck.hpp"
#include "Platform/Core/UserDefaults.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pellwyn::fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const auto values =
        platform::UserDefaults::decode(std::string(pellwyn::fuzz::text(data, size)), problems);
    std::vector<std::string> again;
    const auto reread = platform::UserDefaults::decode(platform::UserDefaults::encode(values), again);
    pellwyn::fuzz::check(again.empty(), "what the store kept can be written and read without a problem");
    pellwyn::fuzz::check(reread.size() == values.size(), "what the store kept reads back whole");
    return 0;
}
