/*
 * Draws a control of two halves and turns a press on one of them into one step of the value. The
 * half under the finger is held in pressed_ from the start of a touch, which draw() shades, and
 * the step is taken on release if the finger is still on that half. The limit setters push each
 * other along so that the minimum never passes the maximum, then bring the value back between
 * them.
 */
#include "Platform/UI/Stepper.hpp"

#include <algorithm>

namespace ui {

// Only the origin of the given frame counts; its size is replaced by the fixed one.
Stepper::Stepper(const Rect& frame) : Control(Rect{frame.origin, size}) {}

void Stepper::clamp() {
    // std::clamp needs an upper bound that is not below the lower one, hence the max.
    value_ = std::clamp(value_, minimum_, std::max(minimum_, maximum_));
}

void Stepper::setValue(double value) {
    const double old = value_;
    value_ = value;
    clamp();
    if (value_ != old) {
        setNeedsDisplay();
    }
}

void Stepper::setMinimumValue(double minimum) {
    minimum_ = minimum;
    // A minimum above the maximum takes the maximum with it: from 0 to 100, a minimum of 150 makes
    // both limits, and then the value, 150.
    maximum_ = std::max(maximum_, minimum_);
    clamp();
    setNeedsDisplay();
}

void Stepper::setMaximumValue(double maximum) {
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    clamp();
    setNeedsDisplay();
}

void Stepper::setStepValue(double step) {
    if (step > 0) {
        step_ = step;
    }
}

Stepper::Half Stepper::halfAt(Point point) const {
    if (!bounds().contains(point)) {
        return Half::none;
    }
    // The middle itself belongs to plus: in a width of 94, x = 47 is plus.
    return point.x < bounds().midX() ? Half::minus : Half::plus;
}

bool Stepper::beginTracking(const Touch& touch) {
    pressed_ = halfAt(touch.locationIn(this));
    // A half that cannot step refuses the touch, so it is neither shaded nor tracked.
    if ((pressed_ == Half::minus && !canDecrement()) || (pressed_ == Half::plus && !canIncrement())) {
        pressed_ = Half::none;
    }
    setNeedsDisplay();
    return pressed_ != Half::none;
}

void Stepper::endTracking(const Touch& touch) {
    const Half pressed = pressed_;
    pressed_ = Half::none;
    setNeedsDisplay();
    if (pressed == Half::none || halfAt(touch.locationIn(this)) != pressed) {
        return;
    }
    const double old = value_;
    if (pressed == Half::minus) {
        // A step that would overshoot lands on a limit: between 0 and 100, 90 plus 30 gives 100,
        // or 0 when wrapping.
        value_ = value_ - step_ < minimum_ ? (wraps_ ? maximum_ : minimum_) : value_ - step_;
    } else {
        value_ = value_ + step_ > maximum_ ? (wraps_ ? minimum_ : maximum_) : value_ + step_;
    }
    // When both limits are equal, wrapping returns the same value and nothing is sent.
    if (value_ != old) {
        sendActions(ControlEvent::valueChanged);
    }
}

void Stepper::cancelTracking() {
    pressed_ = Half::none;
    setNeedsDisplay();
}

void Stepper::draw(Canvas& canvas, const Rect& bounds) const {
    const Color tint = tintColor();
    const Color dimmed = Color::white(0.6, 1);
    canvas.fillRoundedRect(bounds, 8, Color::white(0.46, 0.12));
    const double half = bounds.width() / 2;
    if (pressed_ != Half::none) {
        const Rect pressedRect = Rect::make(pressed_ == Half::minus ? bounds.minX() : bounds.minX() + half,
                                            bounds.minY(), half, bounds.height());
        canvas.fillRoundedRect(pressedRect, 8, Color::white(0.46, 0.12));
    }
    canvas.fillRect(Rect::make(bounds.midX() - 0.5, bounds.minY() + 6, 1, bounds.height() - 12),
                    Color::white(0.24, 0.29));
    const double bar = 14, thickness = 2;
    // The signs sit in the middle of their halves: at x = 23.5 and 70.5 in a width of 94.
    const Point minus{bounds.minX() + half / 2, bounds.midY()};
    const Point plus{bounds.minX() + half * 1.5, bounds.midY()};
    const bool enabled = isEnabled();
    const Color minusColor = enabled && canDecrement() ? tint : dimmed;
    const Color plusColor = enabled && canIncrement() ? tint : dimmed;
    canvas.fillRect(Rect::make(minus.x - bar / 2, minus.y - thickness / 2, bar, thickness), minusColor);
    canvas.fillRect(Rect::make(plus.x - bar / 2, plus.y - thickness / 2, bar, thickness), plusColor);
    canvas.fillRect(Rect::make(plus.x - thickness / 2, plus.y - bar / 2, thickness, bar), plusColor);
}

} // namespace ui
