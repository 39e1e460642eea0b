/*
 * Walks the text one character at a time, building up the current line's width and largest font
 * size, then folds each finished line into the widest width and total height. Each call also logs
 * its text in `measured`, even an empty one.
 */
#include "Tests/Support/Utils/FakeTextMeasurer.hpp"

#include <algorithm>

namespace pellwyn::testing {

ui::Size FakeTextMeasurer::boundingSize(const ui::AttributedString& text,
                                        std::optional<double> maxWidth) const {
    measured.push_back(text);
    if (text.length() == 0) {
        return {0, 0};
    }
    double widest = 0;
    double height = 0;
    double lineWidth = 0;
    double lineFont = 0;
    const auto endLine = [&] {
        widest = std::max(widest, lineWidth);
        height += 1.25 * lineFont;
        lineWidth = 0;
        lineFont = 0;
    };
    const std::string& utf8 = text.string();
    for (std::size_t i = 0; i < text.length(); ++i) {
        const auto attributes = text.attributesAt(i).value_or(ui::TextAttributes{});
        const double size = attributes.font.value_or(ui::Font{}).pointSize;
        if (ui::AttributedString::substring(utf8, i, 1) == "\n") {
            // The break's own font counts, so an empty line still has height.
            lineFont = std::max(lineFont, size);
            endLine();
            continue;
        }
        const double advance = size * 0.5 + attributes.kern.value_or(0);
        // Requiring lineWidth > 0 lets a character wider than the limit stand alone instead of
        // leaving an empty line before it.
        if (maxWidth && lineWidth > 0 && lineWidth + advance > *maxWidth) {
            endLine();
        }
        lineWidth += advance;
        lineFont = std::max(lineFont, size);
    }
    if (lineWidth > 0 || lineFont > 0) {
        endLine();
    }
    return {widest, height};
}

} // namespace pellwyn::testing
