// How one axis of a scroll view's content moves by itself: deceleration after a drag, the bounce back
// from beyond an edge, and animated scrolls. Positions follow closed forms of the elapsed time, so a motion
// lands in the same place however the frames fall.
#pragma once

namespace ui {

class ScrollMotion {
public:
    struct Sample {
        double position = 0;
        // Points per second.
        double velocity = 0;
        bool done = false;
    };

    // The fraction of speed kept after each millisecond of free deceleration.
    static constexpr double decelerationRate = 0.998;
    // Below this speed (points per second) deceleration stops.
    static constexpr double restingSpeed = 1;
    // Stiffness of the bounce back to an edge, per second (critically damped).
    static constexpr double springRate = 10;
    // How long an animated scroll takes, in seconds.
    static constexpr double animationDuration = 0.3;

    // Free from `position` at `velocity` within [minimum, maximum]: slows down, and at an edge either
    // bounces back (`bounces`) or stops there. Starting beyond an edge it springs back to it.
    static ScrollMotion decelerate(double position, double velocity, double minimum, double maximum,
                                   bool bounces);
    // From one position to another with an ease-in-out curve.
    static ScrollMotion animate(double from, double to, double duration = animationDuration);
    // Resting where it is.
    static ScrollMotion still(double position);

    Sample sample(double elapsed) const;
    // Where the motion comes to rest.
    double restingPosition() const { return rest_; }

    // How far the content shows beyond an edge when dragged `overshoot` points past it, in a view whose
    // length along the axis is `length`: less and less the further it goes, never as far as the finger.
    static double rubberBand(double overshoot, double length);
    // The drag distance that shows `shown` points beyond the edge (the inverse of `rubberBand`).
    static double rubberBandInverse(double shown, double length);

private:
    enum class Kind { still, decay, spring, ease };

    Sample decaySample(double t) const;
    Sample springSample(double t) const;

    Kind kind_ = Kind::still;
    double start_ = 0;
    double velocity_ = 0;
    double rest_ = 0;
    // Decay: when it ends (stops, reaches an edge or starts the bounce).
    double decayEnd_ = 0;
    bool springAfterDecay_ = false;
    double springEdge_ = 0;
    double springVelocity_ = 0;
    double springOffset_ = 0;
    double duration_ = 0;
};

} // namespace ui
