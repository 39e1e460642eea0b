/*
 * Cuts text by character offsets or by a byte budget, and capitalises its words. Characters are
 * counted by AttributedString, while the byte-level code recognises a UTF-8 continuation byte by
 * its top two bits. Case changes touch ASCII letters only, so multi-byte characters pass through
 * unchanged.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/StringExtensions.hpp"

#include "Platform/UI/AttributedString.hpp"

#include <algorithm>

namespace pellwyn {

namespace {

bool isWordBreak(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string substring(std::string_view text, std::int64_t first, std::int64_t last) {
    const std::string owned(text);
    const auto count = static_cast<std::int64_t>(ui::AttributedString::characterCount(owned));
    // With five characters, −2 to 9 becomes start 0 and end 5, while a first of 7 becomes start 5
    // and leaves nothing.
    const std::int64_t start = std::clamp<std::int64_t>(first, 0, count);
    // `last + 1` cannot overflow once `last` is clamped first.
    const std::int64_t end = std::clamp<std::int64_t>(std::min(last, count), -1, count - 1) + 1;
    if (end <= start) {
        return {};
    }
    return ui::AttributedString::substring(owned, static_cast<std::size_t>(start),
                                           static_cast<std::size_t>(end - start));
}

std::string prefixOfBytes(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    // A lead byte has at most three continuation bytes (10xxxxxx) after it.
    std::size_t end = bytes;
    // text[end] is the first byte dropped; a continuation byte there means the cut splits a
    // character. "aé" is three bytes, so a limit of 2 steps back to 1 and keeps "a".
    for (int back = 0; back < 3 && end > 0 && isContinuationByte(text[end]); ++back) {
        --end;
    }
    text.resize(isContinuationByte(text[end]) ? bytes : end);
    return text;
}

std::string capitalized(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool atWordStart = true;
    for (char c : text) {
        if (isWordBreak(c)) {
            atWordStart = true;
            result.push_back(c);
            continue;
        }
        if (atWordStart) {
            // Any non-blank character uses up the word start, so "2ND" becomes "2nd".
            result.push_back(upper(c));
            atWordStart = false;
        } else if (isContinuationByte(c)) {
            result.push_back(c);
        } else {
            result.push_back(lower(c));
        }
    }
    return result;
}

} // namespace pellwyn
