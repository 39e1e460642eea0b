/*
 * Turns the argument list into an options value, or into an error message at the first argument it
 * can't accept. Options start from their defaults and are filled in from left to right, so a
 * repeated option takes its last value. Text values pass through two strict number parsers that
 * also enforce what the options allow. Nothing is printed or carried out here, not even for help
 * or version.
 */
#include "Platform/Core/CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace platform {

namespace {

std::optional<double> parseNumber(const std::string& text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "1.5s" fails. The finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (error != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> parseSize(const std::string& text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Both bounds are allowed: 100 passes and 99 doesn't. Empty text and numbers too large for an
    // int come back as errors.
    if (error != std::errc() || ptr != end || value < CommandLine::minimumWindowSide ||
        value > CommandLine::maximumWindowSide) {
        return std::nullopt;
    }
    return value;
}

} // namespace

CommandLineResult CommandLine::parse(const std::vector<std::string>& arguments) {
    CommandLine options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as the option's value and moves i past it, so the loop doesn't
        // read it as an option. It returns false when the list has ended.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= arguments.size()) {
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--device") {
            // These names match the ones DeviceProfile::named knows, so a new device has to be
            // added in both places and in the usage text.
            if (!value(text) || (text != "phone" && text != "pad")) {
                return {std::nullopt, "--device takes phone or pad"};
            }
            options.device = text;
        } else if (argument == "--screenshot") {
            if (!value(text) || text.empty()) {
                return {std::nullopt, "--screenshot takes a file name"};
            }
            options.screenshot = text;
        } else if (argument == "--after") {
            std::optional<double> seconds;
            // The order matters: the value is fetched, then parsed, and only then is the number
            // read. Both 0 and 3600 are accepted.
            if (!value(text) || !(seconds = parseNumber(text)) || *seconds < 0 || *seconds > 3600) {
                return {std::nullopt, "--after takes seconds between 0 and 3600"};
            }
            options.after = *seconds;
        } else if (argument == "--open-notification") {
            if (!value(text) || text.empty()) {
                return {std::nullopt, "--open-notification takes a notification identifier"};
            }
            options.openNotification = text;
        } else if (argument == "--size") {
            if (!value(text)) {
                return {std::nullopt, "--size takes WIDTHxHEIGHT in pixels"};
            }
            // Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails
            // because "600x2" isn't a whole number.
            const auto separator = text.find('x');
            std::optional<int> width, height;
            if (separator == std::string::npos || !(width = parseSize(text.substr(0, separator))) ||
                !(height = parseSize(text.substr(separator + 1)))) {
                return {std::nullopt, "--size takes WIDTHxHEIGHT in pixels, each " +
                                          std::to_string(minimumWindowSide) + " to " +
                                          std::to_string(maximumWindowSide)};
            }
            options.windowWidth = width;
            options.windowHeight = height;
        } else {
            return {std::nullopt, "unknown argument: " + argument};
        }
    }
    return {options, {}};
}

std::string CommandLine::usage(const std::string& program) {
    // The limits and defaults in this text are written out by hand and must follow the constants
    // and initial values in CommandLine.
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "A puzzle game: tap figures to move them until each stands on its finish.\n"
           "\n"
           "Options:\n"
           "  --device phone|pad         the screen to show (default: phone)\n"
           "  --size WIDTHxHEIGHT        initial window size in pixels, each 100 to 4096\n"
           "  --open-notification ID     launch as if the notification ID had been tapped\n"
           "  --screenshot FILE          save the window as PNG after --after seconds, then quit\n"
           "  --after SECONDS            delay before the screenshot (default: 1)\n"
           "  --version                  print the version and quit\n"
           "  -h, --help                 print this help and quit\n";
}

} // namespace platform
