// Text helpers: the empty text, substrings by character offsets or by bytes, and word capitalisation.
#pragma once

#include <cstddef>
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

// At most `bytes` bytes of the text, cut before a character that would not fit whole; a text that is not
// UTF-8 there is cut at `bytes`.
std::string prefixOfBytes(std::string text, std::size_t bytes);

// Every word (a run of characters between blanks, tabs or line ends) with its first character upper
// case and all others lower case: "invalid CLAMP range" gives "Invalid Clamp Range". Letters outside
// ASCII keep their case.
std::string capitalized(std::string_view text);

} // namespace pellwyn
