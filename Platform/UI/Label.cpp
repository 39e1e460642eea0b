/*
 * Lays out a string with the label's settings and draws, measures or shrinks it. Setters drop the
 * cached results they affect and ask for a redraw, and those that can alter the measured size also
 * invalidate the intrinsic size. Measuring uses the full font size, while fittedLayout() may
 * shrink the text or drop lines for a given box. draw() and drawnExtent() both take their lines
 * from that one fitted layout, so they agree on where the text stands.
 */
#include "Platform/UI/Label.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Tolerance when comparing measured sizes with the box, so that a rounding error in the sums does
// not count as text that is too large.
constexpr double slack = 1e-6;
// With no minimum scale set, shrinking stops at a quarter of the size, where text is still legible.
constexpr double defaultMinimumScale = 0.25;

} // namespace

Label::Label(std::optional<std::string> text) {
    setUserInteractionEnabled(false);
    if (text) {
        attributedText_ = AttributedString(std::move(*text));
    }
}

std::optional<std::string> Label::text() const {
    if (!attributedText_) {
        return std::nullopt;
    }
    return attributedText_->string();
}

void Label::setText(std::optional<std::string> text) {
    std::optional<AttributedString> next;
    if (text) {
        next = AttributedString(std::move(*text));
    }
    // Equal content is not enough to return: text last set as attributed has to be marked plain
    // again, even when the characters match.
    if (plain_ && next == attributedText_) {
        return;
    }
    attributedText_ = std::move(next);
    plain_ = true;
    changed();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    if (!plain_ && text == attributedText_) {
        return;
    }
    attributedText_ = std::move(text);
    plain_ = false;
    changed();
}

// For settings that can alter the measured size. The stored intrinsic size is looked up by
// wrapping width alone, so it must be dropped here or a new font would still get the old size.
void Label::changed() {
    cache_.reset();
    intrinsic_.reset();
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void Label::setFont(const Font& font) {
    if (font == font_) {
        return;
    }
    font_ = font;
    changed();
}

void Label::setTextColor(Color color) {
    if (color == textColor_) {
        return;
    }
    textColor_ = color;
    // The layout carries the colour in its fragments and has to be made again, but the measured
    // size stays valid, so intrinsic_ is kept.
    cache_.reset();
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    if (alignment == alignment_) {
        return;
    }
    alignment_ = alignment;
    cache_.reset();
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    // A negative count becomes 0, which means no limit.
    lines = std::max(0, lines);
    if (lines == numberOfLines_) {
        return;
    }
    numberOfLines_ = lines;
    changed();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    if (mode == lineBreakMode_) {
        return;
    }
    lineBreakMode_ = mode;
    changed();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    if (adjusts == adjustsFontSize_) {
        return;
    }
    adjustsFontSize_ = adjusts;
    changed();
}

void Label::setMinimumScaleFactor(double factor) {
    factor = std::clamp(factor, 0.0, 1.0);
    if (factor == minimumScaleFactor_) {
        return;
    }
    minimumScaleFactor_ = factor;
    changed();
}

void Label::setBaselineAdjustment(BaselineAdjustment adjustment) {
    if (adjustment == baselineAdjustment_) {
        return;
    }
    baselineAdjustment_ = adjustment;
    // The adjustment is already worked into the cached top offset, so the cached layout cannot be
    // reused.
    cache_.reset();
    setNeedsDisplay();
}

void Label::setPreferredMaxLayoutWidth(double width) {
    if (width == preferredMaxLayoutWidth_) {
        return;
    }
    preferredMaxLayoutWidth_ = width;
    changed();
}

AttributedString Label::content() const {
    return attributedText_.value_or(AttributedString());
}

TextLayoutOptions Label::options(std::optional<double> maxWidth, double scale) const {
    TextLayoutOptions options;
    options.font = font_;
    options.color = textColor_;
    options.alignment = alignment_;
    options.lineBreakMode = lineBreakMode_;
    options.numberOfLines = numberOfLines_;
    options.maxWidth = maxWidth;
    options.fontScale = scale;
    return options;
}

void Label::boundsSizeDidChange() {
    // In the remaining cases, a single line or a preferred width, the measurement does not depend
    // on the bounds, and a new layout pass is spared.
    if (numberOfLines_ != 1 && preferredMaxLayoutWidth_ <= 0) {
        invalidateIntrinsicContentSize();
    }
}

// Measures unshrunk text. The wrapping width is the preferred one if set, else the current width
// for multi-line text, else none. The last result is kept together with its width, so a resize
// that changes the width misses the stored entry by itself.
Size Label::intrinsicContentSize() const {
    std::optional<double> width;
    if (preferredMaxLayoutWidth_ > 0) {
        width = preferredMaxLayoutWidth_;
    } else if (numberOfLines_ != 1 && bounds().width() > 0) {
        width = bounds().width();
    }
    auto o = options(width, 1);
    if (numberOfLines_ == 1) {
        // A single line does not wrap, so a preferred width must not limit its measure.
        o.maxWidth.reset();
    }
    if (intrinsic_ && intrinsic_->first == o.maxWidth) {
        return intrinsic_->second;
    }
    const Size size = TextLayout::make(content(), o).size();
    // Rounded up, so 40.2 by 20.5 becomes 41 by 21 and the box is not a fraction too small for its
    // text.
    intrinsic_ = std::pair{o.maxWidth, Size{std::ceil(size.width), std::ceil(size.height)}};
    return intrinsic_->second;
}

Size Label::sizeThatFits(Size size) const {
    std::optional<double> width;
    if (numberOfLines_ != 1 && size.width > 0) {
        width = size.width;
    }
    const Size fitted = TextLayout::make(content(), options(width, 1)).size();
    return {std::ceil(fitted.width), std::ceil(fitted.height)};
}

// Lays the text out at full size, shrinks it if asked and needed, drops lines that exceed the
// height, and then finds the top offset. One result is cached, for the last box size.
Label::Fitted Label::fittedLayout(Size box) const {
    if (cache_ && cache_->first == box) {
        return cache_->second;
    }
    const AttributedString text = content();
    const std::optional<double> width = box.width > 0 ? std::optional(box.width) : std::nullopt;
    auto make = [&](double scale, int lines) {
        auto o = options(width, scale);
        o.numberOfLines = lines;
        return TextLayout::make(text, o);
    };
    const auto fitsHeight = [&](const TextLayout& layout) {
        return numberOfLines_ == 1 || box.height <= 0 || layout.size().height <= box.height + slack;
    };
    Fitted fitted{make(1, numberOfLines_), 1, 0};
    // Kept apart because fitted.layout may be replaced below, while baseline alignment still needs
    // the full-size line.
    const TextLayout full = fitted.layout;
    if (adjustsFontSize_ && width) {
        const double minimum = minimumScaleFactor_ > 0 ? minimumScaleFactor_ : defaultMinimumScale;
        if (numberOfLines_ == 1) {
            auto natural = options(std::nullopt, 1);
            const double naturalWidth = TextLayout::make(text, natural).size().width;
            // In a box 100 wide, text 125 wide gets 100 / 125 * 0.999 = 0.7992. Text 1000 wide
            // would need about 0.1 and stops at the minimum instead.
            if (naturalWidth > *width + slack) {
                // Widths scale with the size; a hair less keeps rounding from cutting the last letter.
                fitted.scale = std::clamp(*width / naturalWidth * 0.999, minimum, 1.0);
                fitted.layout = make(fitted.scale, 1);
            }
        } else if (fitted.layout.isTruncated() || !fitsHeight(fitted.layout)) {
            // Halves the range between a scale that fits and one that does not. With a minimum of
            // 0.25 the first trial is 0.625, and twelve steps narrow the range to 0.75 / 4096,
            // about 0.0002. If no trial fits, the minimum stays.
            double low = minimum, high = 1;
            fitted.scale = minimum;
            for (int step = 0; step < 12; ++step) {
                const double mid = (low + high) / 2;
                const auto trial = make(mid, numberOfLines_);
                if (!trial.isTruncated() && fitsHeight(trial)) {
                    low = mid;
                    fitted.scale = mid;
                } else {
                    high = mid;
                }
            }
            fitted.layout = make(fitted.scale, numberOfLines_);
        }
    }
    if (numberOfLines_ == 0 && box.height > 0 && !fitsHeight(fitted.layout)) {
        // Lines that do not fit the height are dropped and the last one shown is cut.
        double used = 0;
        int lines = 0;
        for (const auto& line : fitted.layout.lines()) {
            used += line.height + (lines > 0 ? fitted.layout.lineSpacing() : 0);
            if (used > box.height + slack) {
                break;
            }
            ++lines;
        }
        // At least one line is asked for, since a count of 0 would lift the limit.
        fitted.layout = make(fitted.scale, std::max(1, lines));
    }
    const double height = fitted.layout.size().height;
    // Centred in the box; text 60 high in a box of 40 starts at -10 and spills evenly at both
    // ends.
    fitted.top = (box.height - height) / 2;
    if (fitted.scale < 1 && numberOfLines_ == 1 && !full.lines().empty() && !fitted.layout.lines().empty()) {
        const double fullTop = (box.height - full.size().height) / 2;
        if (baselineAdjustment_ == BaselineAdjustment::alignBaselines) {
            // Puts the small text on the full-size baseline: with fullTop 5 and ascents 16 and 12,
            // top is 9, and 9 + 12 equals 5 + 16. The alignCenters case keeps the centred top from
            // above.
            fitted.top = fullTop + full.lines().front().ascent - fitted.layout.lines().front().ascent;
        } else if (baselineAdjustment_ == BaselineAdjustment::none) {
            fitted.top = fullTop;
        }
    }
    cache_ = std::pair{box, fitted};
    return fitted;
}

Rect Label::drawnExtent(const Rect& bounds) const {
    if (!attributedText_ || attributedText_->string().empty() ||
        lineBreakMode_ == LineBreakMode::byClipping) {
        return bounds;
    }
    // Text taller or wider than the box spills out of it; glyphs also reach a little past their advance.
    const Fitted fitted = fittedLayout(bounds.size);
    Rect extent = bounds;
    // Steps through the lines just as draw() does; a change to the positions in one has to be made
    // in the other, or redraws miss part of the text.
    double y = bounds.minY() + fitted.top;
    for (const auto& line : fitted.layout.lines()) {
        const double x = bounds.minX() + fitted.layout.lineOffset(line, bounds.width());
        const double overhang = line.height / 4;
        extent = extent.united(
            Rect::make(x - overhang, y - overhang, line.width + 2 * overhang, line.height + 2 * overhang));
        y += line.height + fitted.layout.lineSpacing();
    }
    return extent;
}

void Label::draw(Canvas& canvas, const Rect& bounds) const {
    if (!attributedText_ || attributedText_->string().empty()) {
        return;
    }
    const Fitted fitted = fittedLayout(bounds.size);
    CanvasStateSaver saver(canvas);
    if (lineBreakMode_ == LineBreakMode::byClipping) {
        canvas.clip(bounds);
    }
    double y = bounds.minY() + fitted.top;
    for (const auto& line : fitted.layout.lines()) {
        const double x = bounds.minX() + fitted.layout.lineOffset(line, bounds.width());
        // Fragments are drawn from the baseline, which lies the line's ascent below its top.
        const double baseline = y + line.ascent;
        for (const auto& fragment : line.fragments) {
            canvas.drawScaled(*fragment.run, {x + fragment.x, baseline}, fragment.color);
        }
        y += line.height + fitted.layout.lineSpacing();
    }
}

} // namespace ui
