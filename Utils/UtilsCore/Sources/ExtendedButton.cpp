/*
 * Adds the fade, the wider tap area and the kept shadow colour to the platform button. The
 * overriding setters call the base class first, so the state they read afterwards is the resulting
 * one.
 */
#include "Utils/UtilsCore/Sources/ExtendedButton.hpp"

namespace pellwyn {

ExtendedButton::ExtendedButton(ui::ButtonType type, const ui::Rect& frame) : ui::Button(type, frame) {
    setExclusiveTouch(true);
}

void ExtendedButton::setShadowColor(ui::Color color) {
    shadowColor_ = color;
    layer().setShadowColor(color);
}

void ExtendedButton::setHighlighted(bool highlighted) {
    ui::Button::setHighlighted(highlighted);
    // Follows the state the base class settled on, not the argument.
    setAlpha(isHighlighted() ? hightlightAlpha_ : 1.0);
}

void ExtendedButton::setEnabled(bool enabled) {
    const bool wasHighlighted = isHighlighted();
    ui::Button::setEnabled(enabled);
    // Disabling lets go of a press; the fade goes with it.
    if (wasHighlighted && !isHighlighted()) {
        setAlpha(1.0);
    }
}

bool ExtendedButton::pointInside(ui::Point point, const ui::Event* /*event*/) const {
    // With the default insets, a 40 by 40 button answers to an area of 70 by 70.
    return bounds().inset(tapAreaInsets_).contains(point);
}

void ExtendedButton::traitCollectionDidChange(const ui::TraitCollection& previous) {
    ui::Button::traitCollectionDidChange(previous);
    layer().setShadowColor(shadowColor_);
}

} // namespace pellwyn
