// The developer tweaks file of a debug build (tweaks.json): whatever it holds, every tweak reads a value of
// its own type, and a change saves a file that reads back the same.
#include "Fuzz/FuzzCheck.hpp"
#include "Sources/Services/Tweaks.hpp"

#include <cstddef>
#include <cstdint>

using namespace pellwyn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::inputFile("tweaks.json", data, size);
    const auto store = Tweaks::makeStore(true, file);
    for (const sdk::Tweak& tweak : store->tweaks()) {
        fuzz::check(store->currentValue(tweak).index() == tweak.defaultValue.index(),
                    "a tweak reads a value of its own type");
    }
    store->setValue(Tweaks::showPlusButton(), !store->value<bool>(Tweaks::showPlusButton()));
    const auto reread = Tweaks::makeStore(true, file);
    for (const sdk::Tweak& tweak : store->tweaks()) {
        fuzz::check(reread->currentValue(tweak) == store->currentValue(tweak), "saved tweaks read back");
    }
    return 0;
}
