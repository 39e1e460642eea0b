// Recognises a finger that travels: began once it has moved far enough, changed while it moves, recognized
// when it lifts; reports the travel and the speed.
#pragma once

#include "Platform/UI/GestureRecognizer.hpp"

#include <deque>
#include <functional>

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
public:
    // How far a finger travels, in points, before it pans rather than taps.
    static constexpr double hysteresis = 10;

    using GestureRecognizer::GestureRecognizer;

    // The travel since the finger went down, in the coordinates of `view` (null: the window's).
    Point translationIn(const View* view) const;
    // Points per second over the last moments of the gesture, in the coordinates of `view`.
    Point velocityIn(const View* view) const;

    // Asked when the finger has travelled far enough; false makes the gesture fail (nothing to move).
    std::function<bool(const PanGestureRecognizer&)> shouldBegin;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    struct Sample {
        double time = 0;
        Point location; // window coordinates
    };
    void record(const Touch& touch);

    std::shared_ptr<Touch> tracked_;
    Point start_;
    Point current_;
    std::deque<Sample> samples_;
};

} // namespace ui
