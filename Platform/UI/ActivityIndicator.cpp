/*
 * Draws a ring of fading spokes and turns it with a timer that is set anew after each step.
 * Starting, moving to a window and every tick go through scheduleStep, which cancels the old timer
 * first, so at most one chain of steps runs. phase_ carries the position from the tick to draw;
 * stopping keeps it, so the next start goes on from there.
 */
#include "Platform/UI/ActivityIndicator.hpp"

#include "Platform/UI/Window.hpp"

#include <cmath>
#include <numbers>

namespace ui {

ActivityIndicator::ActivityIndicator(Style style)
    : style_(style), color_(style == Style::white ? Color::whiteColor() : Color::white(0.56, 1)) {
    setUserInteractionEnabled(false);
    setFrame({{0, 0}, intrinsicContentSize()});
    // Matches the field defaults: not animating, and hidden when stopped.
    setHidden(true);
}

Size ActivityIndicator::intrinsicContentSize() const {
    return style_ == Style::large ? Size{37, 37} : Size{20, 20};
}

void ActivityIndicator::setColor(Color color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    setNeedsDisplay();
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!animating_) {
        setHidden(hides);
    }
}

void ActivityIndicator::startAnimating() {
    if (animating_) {
        return;
    }
    animating_ = true;
    setHidden(false);
    scheduleStep();
}

void ActivityIndicator::stopAnimating() {
    if (!animating_) {
        return;
    }
    animating_ = false;
    timer_.cancel();
    if (hidesWhenStopped_) {
        setHidden(true);
    }
}

void ActivityIndicator::didMoveToWindow() {
    // Off screen it costs nothing; back in a window it turns again.
    if (animating_) {
        scheduleStep();
    } else {
        timer_.cancel();
    }
}

void ActivityIndicator::scheduleStep() {
    timer_.cancel();
    // Without a window there is no loop and the chain ends; didMoveToWindow picks it up again.
    auto loop = window() ? window()->runLoop() : nullptr;
    if (!animating_ || !loop) {
        return;
    }
    std::weak_ptr<View> weak = weak_from_this();
    timer_ = loop->schedule(1.0 / stepsPerSecond, [weak] {
        if (auto self = std::static_pointer_cast<ActivityIndicator>(weak.lock())) {
            self->phase_ = (self->phase_ + 1) % spokes;
            self->setNeedsDisplay();
            self->scheduleStep();
        }
    });
}

void ActivityIndicator::draw(Canvas& canvas, const Rect& bounds) const {
    const double radius = std::min(bounds.width(), bounds.height()) / 2;
    const double length = radius * 0.45, width = radius * 0.2;
    for (int i = 0; i < spokes; ++i) {
        // The brightest spoke leads clockwise; the others fade behind it.
        const int age = (phase_ - i + spokes) % spokes;
        // With 8 spokes alpha falls from 1.0 at age 0 to 0.2 at age 7. At phase 2, spoke 2 has age
        // 0, spoke 1 age 1 and spoke 3 age 7.
        const double alpha = 1.0 - 0.8 * age / (spokes - 1);
        CanvasStateSaver saver(canvas);
        canvas.concatenate(AffineTransform::translation(0, -(radius - length / 2))
                               .concatenating(AffineTransform::rotation(2 * std::numbers::pi * i / spokes))
                               .concatenating(AffineTransform::translation(bounds.midX(), bounds.midY())));
        canvas.fillRoundedRect(Rect::make(-width / 2, -length / 2, width, length), width / 2,
                               color_.withAlpha(color_.alpha * alpha));
    }
}

} // namespace ui
