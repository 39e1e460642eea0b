// A strings table of the bundle (Strings/<language>/<Table>.json): whatever it holds, every text is read
// as itself or falls back to its key, and formatting with it never fails.
#include "Fuzz/FuzzCheck.hpp"
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/Localization.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pellwyn::fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = pellwyn::fuzz::inputFile("bundle/Strings/en/General.json", data, size);
    const platform::Bundle bundle(file.parent_path().parent_path().parent_path());
    const platform::Localization strings(bundle, "en");
    for (const char* key : {"next", "continue", "popup.win.title", ""}) {
        const std::string text = strings.text("General", key);
        pellwyn::fuzz::check(strings.has("General", key) || text == key,
                             "a missing text falls back to its key");
        (void)platform::Localization::format(text,
                                             {platform::FormatArgument(3), platform::FormatArgument("x")});
    }
    return 0;
}
