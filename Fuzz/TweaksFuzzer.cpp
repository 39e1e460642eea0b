// The developer tweaks file of a debug build (tweaks.json): whatever it holds, every tweak read has a value
// of its own type, and what was read writes a file that reads back the same. Decoded in memory: a fuzzer
// writes no files.
#include "Fuzz/FuzzCheck.hpp"
#include "Sources/Services/Tweaks.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace pellwyn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sdk::TweakStore;
    // Every tweak of the game's store, the ad network's among them.
    static const std::vector<sdk::Tweak> tweaks = Tweaks::makeStore(false, {})->tweaks();
    std::vector<std::string> problems;
    const auto changed = TweakStore::decode(tweaks, std::string(fuzz::text(data, size)), problems);
    for (const auto& [index, value] : changed) {
        fuzz::check(index < tweaks.size() && value.index() == tweaks[index].defaultValue.index(),
                    "a tweak reads a value of its own type");
    }
    std::vector<std::string> none;
    const auto reread = TweakStore::decode(tweaks, TweakStore::encode(tweaks, changed), none);
    fuzz::check(none.empty() && reread == changed, "the tweaks read write and read back the same");
    return 0;
}
