// Building styled text and fitting its font to a size or a width; measuring goes through the toolkit's
// text measurer. Every result is a new attributed string; the receiver is never changed.
#pragma once

#include "Platform/Geometry/Color.hpp"
#include "Platform/Geometry/Rect.hpp"
#include "Platform/Geometry/Size.hpp"
#include "Platform/UI/AttributedString.hpp"
#include "Platform/UI/Font.hpp"
#include "Platform/UI/ParagraphStyle.hpp"
#include "Platform/UI/TextMeasurer.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace pellwyn {

// The text (empty when absent) carrying on its whole length a paragraph style with the alignment and line
// spacing, the kern, and the colour and the font only when they are given.
ui::AttributedString makeAttributedString(const std::optional<std::string>& text,
                                          const std::optional<ui::Font>& font,
                                          const std::optional<ui::Color>& color, ui::TextAlignment alignment,
                                          double lineSpacing, double kern);

// The attributes at the first character. An empty text has no first character and answers the
// attributes it was made with, so styling survives a text that is empty for now.
std::optional<ui::TextAttributes> firstAttributes(const ui::AttributedString& text);
std::optional<ui::Font> firstFont(const ui::AttributedString& text);

// What the text needs laid out without width or height limit, from the line origins.
ui::Rect boundingRect(const ui::AttributedString& text, const ui::TextMeasurer& measurer);

// The same text as one run: the first character's attributes with the font replaced.
ui::AttributedString withFont(const ui::AttributedString& text, const ui::Font& font);

// The font scaled so that the unbounded text just fits the target (growing as well as shrinking);
// the text unchanged when it has no font.
ui::AttributedString fitted(const ui::AttributedString& text, const ui::Size& target,
                            const ui::TextMeasurer& measurer);

// The largest whole point size, not above the font's own, at which the longest word (split at white space
// and line breaks, the first of equally long ones) fits the width; 0 when there is no font or no size
// fits. Wider text never gets narrower at a larger size, which lets the search halve the range.
std::int64_t wordFittingFontSize(const ui::AttributedString& text, double maxWidth,
                                 const ui::TextMeasurer& measurer);

// The text with its font at wordFittingFontSize; the text unchanged when it has no font. When no size
// fits, the smallest size tried (1 point) is used, so the word overflows as little as the font allows.
ui::AttributedString fittedWords(const ui::AttributedString& text, double maxWidth,
                                 const ui::TextMeasurer& measurer);

} // namespace pellwyn
