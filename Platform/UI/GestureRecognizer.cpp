/*
 * Follows the touches handed to a recogniser and turns them into state changes, with setState() as
 * the one place that fires actions. The base class gathers touches and deals with cancelling,
 * while the tap adds the decision between recognized and failed from distance, finger count and
 * tap count. Once a tap has left `possible` it ignores moves and lifts until reset() is called.
 */
#include "Platform/UI/GestureRecognizer.hpp"

#include "Platform/UI/View.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

GestureRecognizer::GestureRecognizer(Action action) {
    if (action) {
        actions_.push_back(std::move(action));
    }
}

void GestureRecognizer::addAction(Action action) {
    if (action) {
        actions_.push_back(std::move(action));
    }
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    // An idle recogniser has nothing to cancel. For one that has already finished, the change to
    // cancelled fires no action.
    if (!enabled && state_ != GestureRecognizerState::possible) {
        setState(GestureRecognizerState::cancelled);
    }
}

// The average of the tracked touches: (10, 20) and (30, 40) give (20, 30). With none tracked, as
// after reset(), a default point is returned, which also avoids dividing by zero.
Point GestureRecognizer::locationIn(const View* view) const {
    if (touches_.empty()) {
        return {};
    }
    Point sum;
    for (const auto& touch : touches_) {
        sum = sum + touch->locationIn(view);
    }
    return sum * (1.0 / static_cast<double>(touches_.size()));
}

void GestureRecognizer::touchesBegan(const TouchSet& touches, const Event& /*event*/) {
    for (const auto& touch : touches) {
        // A touch counted twice would shift the average and make one finger look like two.
        if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) {
            touches_.push_back(touch);
        }
    }
}

void GestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& /*event*/) {}

void GestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {}

void GestureRecognizer::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
    if (state_ == GestureRecognizerState::began || state_ == GestureRecognizerState::changed) {
        setState(GestureRecognizerState::cancelled);
    } else if (state_ == GestureRecognizerState::possible) {
        setState(GestureRecognizerState::failed);
    }
}

// Writes the state directly, not through setState(), so going back to `possible` fires nothing.
void GestureRecognizer::reset() {
    state_ = GestureRecognizerState::possible;
    touches_.clear();
}

void GestureRecognizer::setState(GestureRecognizerState state) {
    // Must be read before the state is overwritten, or a cancelled gesture could not tell whether
    // it had been running.
    const bool wasRunning =
        state_ == GestureRecognizerState::began || state_ == GestureRecognizerState::changed;
    state_ = state;
    // A running continuous gesture that is cancelled tells its actions too, so they can undo what they began.
    if (state == GestureRecognizerState::began || state == GestureRecognizerState::changed ||
        state == GestureRecognizerState::recognized ||
        (state == GestureRecognizerState::cancelled && wasRunning)) {
        // The actions may drop the last reference to this recogniser (by removing its view).
        auto self = weak_from_this().lock();
        // Looping over a copy lets an action add further actions; those first run the next time
        // the gesture fires.
        const auto actions = actions_;
        for (const auto& action : actions) {
            action(*this);
        }
    }
}

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    if (state() != GestureRecognizerState::possible) {
        return;
    }
    // Counts all tracked touches, so a second finger fails the tap even when it lands in a later
    // call.
    if (trackedTouches().size() > 1) {
        setState(GestureRecognizerState::failed);
        return;
    }
    // Kept in window coordinates, so a view that moves under the finger does not look like finger
    // travel.
    start_ = touches.front()->locationIn(nullptr);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& /*event*/) {
    if (state() != GestureRecognizerState::possible) {
        return;
    }
    const Point now = touches.front()->locationIn(nullptr);
    // Exactly 10 points still taps: a shift of (6, 8) passes, while (6, 9), about 10.8, fails.
    if (std::hypot(now.x - start_.x, now.y - start_.y) > allowableMovement) {
        setState(GestureRecognizerState::failed);
    }
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& /*event*/) {
    if (state() != GestureRecognizerState::possible) {
        return;
    }
    const auto& touch = touches.front();
    const Point now = touch->locationIn(nullptr);
    // Checked again because the lift may bring a position that no move reported.
    if (std::hypot(now.x - start_.x, now.y - start_.y) > allowableMovement) {
        setState(GestureRecognizerState::failed);
        return;
    }
    // With two taps required, the first lift has a count of 1 and fails; the second can succeed
    // only if reset() was called in between.
    if (touch->tapCount() >= tapsRequired_) {
        setState(GestureRecognizerState::recognized);
    } else {
        setState(GestureRecognizerState::failed);
    }
}

void TapGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesCancelled(touches, event);
}

void TapGestureRecognizer::reset() {
    GestureRecognizer::reset();
    start_ = {};
}

} // namespace ui
