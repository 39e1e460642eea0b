/*
 * Tracks one touch from landing to lift and turns its positions into a gesture state, a travel and
 * a speed. Positions are kept in window coordinates and converted to a view when asked for. The
 * touch handlers feed a short queue of timed samples from which the speed is read, and reset() has
 * to clear the tracked touch before another can be followed.
 */
#include "Platform/UI/PanGestureRecognizer.hpp"

#include "Platform/UI/View.hpp"

#include <cmath>

namespace ui {

namespace {

// The speed is measured over this much of the gesture's end, in seconds.
constexpr double velocityWindow = 0.1;

Point toView(const View* view, Point windowPoint) {
    return view ? view->convertFrom(windowPoint, nullptr) : windowPoint;
}

} // namespace

Point PanGestureRecognizer::translationIn(const View* view) const {
    if (!tracked_) {
        return {};
    }
    // Both ends are converted with the view as it stands now, so a scroll that moved its origin
    // since the touch landed cancels out in the difference.
    return toView(view, current_) - toView(view, start_);
}

Point PanGestureRecognizer::velocityIn(const View* view) const {
    if (samples_.size() < 2) {
        return {};
    }
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const double elapsed = last.time - first.time;
    // Samples can carry equal times, which would divide by zero below.
    if (elapsed <= 0) {
        return {};
    }
    const Point travel = toView(view, last.location) - toView(view, first.location);
    return travel * (1.0 / elapsed);
}

void PanGestureRecognizer::record(const Touch& touch) {
    current_ = touch.locationIn(nullptr);
    samples_.push_back({touch.timestamp(), current_});
    // With samples at 0 and 0.01 and a lift at 0.5 seconds, the loop drops the first and the step
    // after it drops the second. The one sample left makes velocityIn return zero.
    while (samples_.size() > 2 && samples_.back().time - samples_[1].time >= velocityWindow) {
        samples_.pop_front();
    }
    // A finger that rested before lifting has no speed left.
    if (samples_.size() >= 2 && samples_.back().time - samples_.front().time > velocityWindow) {
        samples_.pop_front();
    }
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    if (tracked_ || touches.empty() || state() != GestureRecognizerState::possible) {
        return;
    }
    tracked_ = touches.front();
    start_ = current_ = tracked_->locationIn(nullptr);
    samples_.clear();
    samples_.push_back({tracked_->timestamp(), start_});
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& /*event*/) {
    if (!tracked_ || touches.empty() || touches.front() != tracked_) {
        return;
    }
    const auto current = state();
    if (current != GestureRecognizerState::possible && current != GestureRecognizerState::began &&
        current != GestureRecognizerState::changed) {
        return;
    }
    record(*tracked_);
    if (current == GestureRecognizerState::possible) {
        const Point travel = current_ - start_;
        // A move of 6 across and 8 down is exactly 10 points, so it already begins the pan.
        if (std::hypot(travel.x, travel.y) < hysteresis) {
            return;
        }
        if (shouldBegin && !shouldBegin(*this)) {
            setState(GestureRecognizerState::failed);
            return;
        }
        setState(GestureRecognizerState::began);
        return;
    }
    setState(GestureRecognizerState::changed);
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& /*event*/) {
    if (!tracked_ || touches.empty() || touches.front() != tracked_) {
        return;
    }
    const auto current = state();
    if (current == GestureRecognizerState::began || current == GestureRecognizerState::changed) {
        // The lift is a sample too, so time spent resting before it lowers or clears the speed.
        record(*tracked_);
        setState(GestureRecognizerState::recognized);
    } else if (current == GestureRecognizerState::possible) {
        setState(GestureRecognizerState::failed);
    }
}

void PanGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
    if (!tracked_ || touches.empty() || touches.front() != tracked_) {
        return;
    }
    // Emptied first, so velocityIn gives zero to whatever the base class call sets off.
    samples_.clear();
    GestureRecognizer::touchesCancelled(touches, event);
}

void PanGestureRecognizer::reset() {
    GestureRecognizer::reset();
    tracked_.reset();
    samples_.clear();
    start_ = current_ = {};
}

} // namespace ui
