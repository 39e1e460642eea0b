// One argument for a translated text's placeholder, as the text that goes in (integers in decimal).
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace platform {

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

} // namespace platform
