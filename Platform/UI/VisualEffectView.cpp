/*
 * Paints a translucent rounded fill whose tone depends on the blur style, and keeps one content
 * subview stretched over the whole view.
 */
#include "Platform/UI/VisualEffectView.hpp"

namespace ui {

VisualEffectView::VisualEffectView(std::optional<BlurEffectStyle> effect)
    : effect_(effect), contentView_(std::make_shared<View>()) {
    addSubview(contentView_);
}

void VisualEffectView::setEffect(std::optional<BlurEffectStyle> effect) {
    // Two empty optionals compare equal, so going from none to none also returns here without a
    // redraw.
    if (effect == effect_) {
        return;
    }
    effect_ = effect;
    setNeedsDisplay();
}

Color VisualEffectView::tone(BlurEffectStyle style) {
    switch (style) {
    case BlurEffectStyle::extraLight:
        return Color::white(0.97, 0.82);
    case BlurEffectStyle::light:
        return Color::white(0.97, 0.7);
    case BlurEffectStyle::dark:
        return Color::white(0.11, 0.73);
    case BlurEffectStyle::regular:
        return Color::white(0.92, 0.72);
    case BlurEffectStyle::prominent:
        return Color::white(0.9, 0.85);
    }
    // Reached only by a value outside the enumerators, since each of those returns above.
    return Color::clear();
}

void VisualEffectView::draw(Canvas& canvas, const Rect& bounds) const {
    if (effect_) {
        canvas.fillRoundedRect(bounds, layer().cornerRadius(), tone(*effect_));
    }
}

void VisualEffectView::layoutSubviews() {
    // Uses bounds because a subview's frame is in this view's own coordinates.
    contentView_->setFrame(bounds());
}

} // namespace ui
