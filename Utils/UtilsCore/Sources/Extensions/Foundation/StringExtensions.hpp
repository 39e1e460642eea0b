// Text helpers: the empty text, substrings by character offsets and word capitalisation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pellwyn {

inline std::string emptyString() {
    return {};
}

// The characters from `first` to `last` inclusive (offsets count characters, not bytes), both clamped
// into the text; empty when `last` is below `first`.
std::string substring(std::string_view text, std::int64_t first, std::int64_t last);

// Every word (a run of characters between blanks, tabs or line ends) with its first character upper
// case and all others lower case: "invalid CLAMP range" gives "Invalid Clamp Range". Letters outside
// ASCII keep their case.
std::string capitalized(std::string_view text);

} // namespace pellwyn
