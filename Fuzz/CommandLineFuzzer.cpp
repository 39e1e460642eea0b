// The command line, each NUL-separated piece of the input one argument: parsing either gives options within
// their bounds or names what it refused, and never both.
#include "Fuzz/FuzzCheck.hpp"
#include "Platform/Core/CommandLine.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Splits the fuzz input into arguments, parses them, and aborts through check when the result
// breaks a property. Options are inspected only when the parser returned them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pellwyn::fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::CommandLine;
    // Starts with one empty argument so that back() is valid from the first character. Each NUL
    // opens another: "a", NUL, "b" gives two arguments, and a trailing NUL leaves an empty last
    // one.
    std::vector<std::string> arguments(1);
    for (const char character : pellwyn::fuzz::text(data, size)) {
        if (character == '\0') {
            arguments.emplace_back();
        } else {
            arguments.back() += character;
        }
    }
    const auto parsed = CommandLine::parse(arguments);
    // Holds only when exactly one of options and error is present; both or neither aborts.
    pellwyn::fuzz::check(parsed.options.has_value() != !parsed.error.empty(),
                         "a command line is either taken or refused with a reason");
    if (const auto& options = parsed.options) {
        // A side left unset passes.
        for (const auto side : {options->windowWidth, options->windowHeight}) {
            pellwyn::fuzz::check(
                !side || (*side >= CommandLine::minimumWindowSide && *side <= CommandLine::maximumWindowSide),
                "a window side lies within its bounds");
        }
        pellwyn::fuzz::check(options->after >= 0 && options->after <= 3600,
                             "the screenshot delay is bounded");
        pellwyn::fuzz::check(options->device == "phone" || options->device == "pad", "a known device");
    }
    return 0;
}
