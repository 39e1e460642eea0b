/*
 * Builds attributed strings and resizes their fonts to fit a given space, leaving measurement to
 * the measurer passed in. The fitting functions let the first attributes stand for the whole text
 * and rebuild it through `withFont`. Word fitting decodes the text as UTF-8, picks the longest
 * word and searches for the largest whole font size at which that word fits the width.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/AttributedStringExtensions.hpp"

#include "Utils/UtilsCore/Sources/Extensions/Foundation/SizeExtensions.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace pellwyn {

namespace {

// The code point starting at `index` and its length in bytes; malformed bytes count as one character.
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t index) {
    const auto byte = static_cast<unsigned char>(text[index]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 matches no pattern and counts as one.
    std::size_t length = byte < 0x80           ? 1
                         : (byte >> 5) == 0x6  ? 2
                         : (byte >> 4) == 0xE  ? 3
                         : (byte >> 3) == 0x1E ? 4
                                               : 1;
    // A sequence cut off by the end of the text must not be read past it.
    if (index + length > text.size()) {
        return {byte, 1};
    }
    // The mask keeps the lead byte's payload. For 0xC3 0xA9 it is 0x7F >> 2 = 0x1F, leaving 3; the
    // loop then gives (3 << 6) | 0x29 = 0xE9.
    char32_t point = length == 1 ? byte : byte & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[index + i]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh in the next step.
            return {byte, 1};
        }
        point = (point << 6) | (next & 0x3F);
    }
    return {point, length};
}

bool isWhiteSpaceOrLineBreak(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The longest piece between white space by character count; the first of equally long pieces.
std::string longestWord(std::string_view text) {
    std::string_view best;
    std::size_t bestCount = 0;
    std::size_t start = 0;
    std::size_t count = 0;
    std::size_t index = 0;
    const auto finish = [&](std::size_t end) {
        // A count of 0 never wins, so the empty pieces between neighbouring spaces are passed
        // over.
        if (count > bestCount) {
            best = text.substr(start, end - start);
            bestCount = count;
        }
        count = 0;
    };
    while (index < text.size()) {
        const auto [point, length] = decode(text, index);
        if (isWhiteSpaceOrLineBreak(point)) {
            finish(index);
            start = index + length;
        } else {
            ++count;
        }
        index += length;
    }
    // The last word has no white space after it to close it.
    finish(text.size());
    return std::string(best);
}

} // namespace

ui::AttributedString makeAttributedString(const std::optional<std::string>& text,
                                          const std::optional<ui::Font>& font,
                                          const std::optional<ui::Color>& color, ui::TextAlignment alignment,
                                          double lineSpacing, double kern) {
    ui::TextAttributes attributes;
    ui::ParagraphStyle paragraph;
    paragraph.alignment = alignment;
    paragraph.lineSpacing = lineSpacing;
    attributes.paragraphStyle = paragraph;
    attributes.kern = kern;
    attributes.foregroundColor = color;
    attributes.font = font;
    return ui::AttributedString(text.value_or(""), attributes);
}

std::optional<ui::TextAttributes> firstAttributes(const ui::AttributedString& text) {
    if (text.length() > 0) {
        return text.attributesAt(0);
    }
    // A text of no length may still carry a run, whose font is then used.
    if (!text.runs().empty()) {
        return text.runs().front().attributes;
    }
    return std::nullopt;
}

std::optional<ui::Font> firstFont(const ui::AttributedString& text) {
    const auto attributes = firstAttributes(text);
    return attributes ? attributes->font : std::nullopt;
}

ui::Rect boundingRect(const ui::AttributedString& text, const ui::TextMeasurer& measurer) {
    return {{0, 0}, measurer.boundingSize(text)};
}

ui::AttributedString withFont(const ui::AttributedString& text, const ui::Font& font) {
    // Attributes of later runs are lost here: the whole text takes the first ones, with the font
    // replaced.
    auto attributes = firstAttributes(text).value_or(ui::TextAttributes{});
    attributes.font = font;
    return ui::AttributedString(text.string(), attributes);
}

ui::AttributedString fitted(const ui::AttributedString& text, const ui::Size& target,
                            const ui::TextMeasurer& measurer) {
    const auto font = firstFont(text);
    if (!font) {
        return text;
    }
    // With a factor of 0.5 a 20-point font becomes 10 points; the text is not measured again at
    // the new size.
    const double factor = aspectFitScale(boundingRect(text, measurer).size, target);
    return withFont(text, font->withSize(font->pointSize * factor));
}

std::int64_t wordFittingFontSize(const ui::AttributedString& text, double maxWidth,
                                 const ui::TextMeasurer& measurer) {
    const auto attributes = firstAttributes(text);
    // Non-finite sizes must be turned away before the cast to an integer below, which is undefined
    // for them.
    if (!attributes || !attributes->font || !std::isfinite(attributes->font->pointSize) ||
        attributes->font->pointSize < 1) {
        return 0;
    }
    // Rounding down, 17.8 to 17, keeps the search from exceeding the original size.
    const auto start = static_cast<std::int64_t>(std::trunc(attributes->font->pointSize));
    const std::string word = longestWord(text.string());
    const auto fits = [&](std::int64_t size) {
        auto sized = *attributes;
        sized.font = attributes->font->withSize(static_cast<double>(size));
        return measurer.boundingSize(ui::AttributedString(word, sized)).width <= maxWidth;
    };
    // The largest fitting size in 1…start: `low` always fits (or is 0), `high + 1` never does.
    std::int64_t low = 0;
    std::int64_t high = start;
    while (low < high) {
        // Rounding up keeps the middle above `low`, so each pass shrinks the range; with 3 and 4,
        // rounding down would test 3 for ever. If 12 is the start and 7 the largest fit, the tests
        // run 6, 9, 7, 8 and leave 7. The search relies on the width not shrinking as the size
        // grows.
        const std::int64_t middle = low + (high - low + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

ui::AttributedString fittedWords(const ui::AttributedString& text, double maxWidth,
                                 const ui::TextMeasurer& measurer) {
    const auto font = firstFont(text);
    if (!font) {
        return text;
    }
    const auto size = wordFittingFontSize(text, maxWidth, measurer);
    // A result of 0 means that no whole size fitted or the font was unsuitable. The text then gets
    // 1 point, or keeps a smaller size such as 0.5, even if the word is still too wide.
    const double pointSize = size > 0 ? static_cast<double>(size) : std::min(font->pointSize, 1.0);
    return withFont(text, font->withSize(pointSize));
}

} // namespace pellwyn
