// How lines of text are aligned, spaced and broken.
#pragma once

namespace ui {

enum class TextAlignment { natural, left, center, right, justified };

enum class LineBreakMode {
    byWordWrapping,
    byCharWrapping,
    byClipping,
    byTruncatingHead,
    byTruncatingTail,
    byTruncatingMiddle
};

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::natural;
    // Extra space between lines, in points.
    double lineSpacing = 0;
    LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;

    bool operator==(const ParagraphStyle&) const = default;
};

} // namespace ui
