/*
 * Keeps UTF-8 text with attribute runs measured in code points, ordered and without gaps. Both
 * constructors count the characters first, because the run bounds depend on that count, and
 * attributesAt searches the finished runs. Counting and cutting share one rule: each byte that is
 * not a continuation byte starts a character.
 */
#include "Platform/UI/AttributedString.hpp"

#include <algorithm>

namespace ui {

namespace {

// Continuation bytes have 10 as their top bits: "é" is C3 A9, and A9 & C0 gives 80, so the pair
// counts as one character.
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Byte offset of the character at `index`, or the text's size past the end.
std::size_t byteOffset(const std::string& utf8, std::size_t index) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(utf8[i]))) {
            if (count == index) {
                return i;
            }
            ++count;
        }
    }
    return utf8.size();
}

} // namespace

std::size_t AttributedString::characterCount(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return !isContinuation(static_cast<unsigned char>(c)); }));
}

std::string AttributedString::substring(const std::string& utf8, std::size_t start, std::size_t length) {
    const std::size_t from = byteOffset(utf8, start);
    const std::size_t to = length == 0 ? from : byteOffset(utf8, start + length);
    return utf8.substr(from, to - from);
}

AttributedString::AttributedString(std::string text, TextAttributes attributes)
    : text_(std::move(text)), length_(characterCount(text_)) {
    runs_.push_back({0, length_, std::move(attributes)});
}

AttributedString::AttributedString(std::string text, std::vector<Run> runs)
    : text_(std::move(text)), length_(characterCount(text_)) {
    std::size_t next = 0;
    for (auto& run : runs) {
        // A run is kept only if it starts where the last kept one ended. In five characters, {0,2}
        // then {3,2} keeps the first and drops the second, so characters 2 to 4 get the plain run
        // below.
        if (run.start != next || run.start >= length_) {
            continue;
        }
        run.length = std::min(run.length, length_ - run.start);
        if (run.length == 0) {
            continue;
        }
        next = run.start + run.length;
        runs_.push_back(std::move(run));
    }
    // Empty text still gets one run, of length 0.
    if (next < length_ || runs_.empty()) {
        runs_.push_back({next, length_ - next, {}});
    }
}

std::optional<TextAttributes> AttributedString::attributesAt(std::size_t index) const {
    if (index >= length_) {
        return std::nullopt;
    }
    for (const auto& run : runs_) {
        if (index >= run.start && index < run.start + run.length) {
            return run.attributes;
        }
    }
    return std::nullopt;
}

} // namespace ui
