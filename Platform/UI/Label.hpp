// A view that shows read-only text: font, colour, alignment, lines, wrapping, truncation and shrinking.
#pragma once

#include "Platform/UI/AttributedString.hpp"
#include "Platform/UI/TextLayout.hpp"
#include "Platform/UI/View.hpp"

#include <optional>
#include <string>

namespace ui {

// Where a shrunk single line sits against the line the full-size font would give.
enum class BaselineAdjustment { alignBaselines, alignCenters, none };

class Label : public View {
public:
    // Takes no touches unless told to.
    explicit Label(std::optional<std::string> text = std::nullopt);

    std::optional<std::string> text() const;
    void setText(std::optional<std::string> text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<AttributedString> text);

    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    BaselineAdjustment baselineAdjustment() const { return baselineAdjustment_; }
    void setBaselineAdjustment(BaselineAdjustment adjustment);
    // The width multi-line text wraps at when the label measures itself (0: its current width).
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width);

    Size intrinsicContentSize() const override;
    // Multi-line text measured at the label's own width changes with it.
    void boundsSizeDidChange() override;
    Size sizeThatFits(Size size) const override;
    void draw(Canvas& canvas, const Rect& bounds) const override;
    Rect drawnExtent(const Rect& bounds) const override;

    // The layout drawn in a box of that size, and the font scale that shrinking chose.
    struct Fitted {
        TextLayout layout;
        double scale = 1;
        // Vertical position of the text's top inside the box.
        double top = 0;
    };
    Fitted fittedLayout(Size box) const;

private:
    AttributedString content() const;
    TextLayoutOptions options(std::optional<double> maxWidth, double scale) const;
    void changed();

    std::optional<AttributedString> attributedText_;
    bool plain_ = true;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::natural;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::byTruncatingTail;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
    BaselineAdjustment baselineAdjustment_ = BaselineAdjustment::alignBaselines;
    double preferredMaxLayoutWidth_ = 0;
    mutable std::optional<std::pair<Size, Fitted>> cache_;
    // The own size measured at a wrapping width (none: unwrapped).
    mutable std::optional<std::pair<std::optional<double>, Size>> intrinsic_;
};

} // namespace ui
