/*
 * Holds an on/off state, flips it when a touch ends inside the tracking area, and paints a track
 * with a round knob from it. The setters ask for a redraw only when something really changes, and
 * draw() derives the whole picture from the stored state and colours.
 */
#include "Platform/UI/Switch.hpp"

#include <algorithm>

namespace ui {

Switch::Switch(const Rect& frame) : Control(Rect{frame.origin, size}) {}

void Switch::setOn(bool on) {
    if (on == on_) {
        return;
    }
    on_ = on;
    setNeedsDisplay();
}

void Switch::setOnTintColor(std::optional<Color> color) {
    if (color == onTint_) {
        return;
    }
    onTint_ = color;
    setNeedsDisplay();
}

void Switch::setThumbTintColor(std::optional<Color> color) {
    if (color == thumbTint_) {
        return;
    }
    thumbTint_ = color;
    setNeedsDisplay();
}

void Switch::endTracking(const Touch& touch) {
    // Letting go outside the tracking area leaves the state as it was and sends nothing.
    if (!isInsideForTracking(touch.locationIn(this))) {
        return;
    }
    on_ = !on_;
    setNeedsDisplay();
    sendActions(ControlEvent::valueChanged);
}

void Switch::draw(Canvas& canvas, const Rect& bounds) const {
    // The standard proportions, scaled into the bounds and centred.
    const double scale = std::min(bounds.width() / size.width, bounds.height() / size.height);
    const Size drawn = size * scale;
    const Rect track = Rect::make(bounds.midX() - drawn.width / 2, bounds.midY() - drawn.height / 2,
                                  drawn.width, drawn.height);
    const double radius = track.height() / 2;
    // The view's own tint colours the track only while off; the on colour has its own setting.
    const Color off = ownTintColor().value_or(Color::white(0.47, 0.16));
    const Color on = onTint_.value_or(Color::rgb255(52, 199, 89));
    canvas.fillRoundedRect(track, radius, on_ ? on : off);
    const double inset = 2 * scale;
    const double thumb = track.height() - 2 * inset;
    // At scale 1 the inset is 2 and the knob 31 - 4 = 27 wide, so it sits 2 from the track's left
    // edge when off and 51 - 2 - 27 = 22 from it when on.
    const double x = on_ ? track.maxX() - inset - thumb : track.minX() + inset;
    const Rect knob = Rect::make(x, track.minY() + inset, thumb, thumb);
    canvas.fillBlurredRoundedRect(knob.offsetBy(0, 1.5 * scale), thumb / 2, 2 * scale,
                                  Color::black().withAlpha(0.15));
    canvas.fillRoundedRect(knob, thumb / 2, thumbTint_.value_or(Color::whiteColor()));
    if (isHighlighted()) {
        canvas.fillRoundedRect(knob, thumb / 2, Color::black().withAlpha(0.06));
    }
}

} // namespace ui
