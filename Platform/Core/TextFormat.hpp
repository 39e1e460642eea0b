// Fills the placeholders of a translated text with arguments by position. The text is never handed to
// printf-style formatting, so a translation with too few, too many or odd placeholders stays harmless.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One argument, as the text that goes in: integers in decimal.
struct FormatArgument {
    std::string text;

    FormatArgument(std::string value) : text(std::move(value)) {}   // NOLINT: texts go in as they are
    FormatArgument(std::string_view value) : text(value) {}         // NOLINT
    FormatArgument(const char* value) : text(value ? value : "") {} // NOLINT
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArgument(T value)
        : text(std::to_string(value)) {} // NOLINT: numbers go in as decimal text

    bool operator==(const FormatArgument&) const = default;
};

struct TextFormat {
    // "%@", "%d", "%i", "%u" and "%s" (also with a length such as "%ld") take the next argument in turn;
    // "%2$@" and the like take the argument at that position, counted from 1; "%%" is a percent sign.
    // Any other "%" stays as written. A placeholder with no argument is left empty and reported softly;
    // arguments that no placeholder asks for are left out.
    static std::string fill(std::string_view format, const std::vector<FormatArgument>& arguments);
};

} // namespace platform
