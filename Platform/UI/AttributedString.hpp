// Text with runs of attributes (font, colour, kern, paragraph style); immutable once built.
#pragma once

#include "Platform/Geometry/Color.hpp"
#include "Platform/UI/Font.hpp"
#include "Platform/UI/ParagraphStyle.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ui {

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    // Extra space after each character, in points.
    std::optional<double> kern;
    std::optional<ParagraphStyle> paragraphStyle;

    bool operator==(const TextAttributes&) const = default;
};

class AttributedString {
public:
    struct Run {
        // In characters (Unicode code points), not bytes.
        std::size_t start = 0;
        std::size_t length = 0;
        TextAttributes attributes;

        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    // The UTF-8 text with one set of attributes over its whole length.
    explicit AttributedString(std::string text, TextAttributes attributes = {});
    // Runs must cover the text in order without gaps; invalid runs are clipped to the text.
    AttributedString(std::string text, std::vector<Run> runs);

    bool operator==(const AttributedString&) const = default;

    const std::string& string() const { return text_; }
    const std::vector<Run>& runs() const { return runs_; }
    // Number of characters (code points).
    std::size_t length() const { return length_; }
    // The attributes in force at a character, or nothing outside the text.
    std::optional<TextAttributes> attributesAt(std::size_t index) const;

    // Code-point helpers shared by everything that cuts UTF-8 text.
    static std::size_t characterCount(const std::string& utf8);
    static std::string substring(const std::string& utf8, std::size_t start, std::size_t length);

private:
    std::string text_;
    std::vector<Run> runs_;
    std::size_t length_ = 0;
};

} // namespace ui
