/*
 * Computes where one scroll axis is at a given time, from formulas fixed when the motion is made.
 * The factory functions choose between rest, easing, decay and spring and work out the end point
 * up front. A decay that meets an edge carries the speed it has there into a spring. sample()
 * changes nothing, so it can be asked for any time in any order.
 */
#include "Platform/UI/ScrollMotion.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The decay constant per second that keeps `decelerationRate` of the speed each millisecond.
double decayConstant() {
    // About 2.0 per second. Free travel is speed divided by this, so 1000 points per second carry
    // about 500 points.
    return -1000.0 * std::log(ScrollMotion::decelerationRate);
}

// A bounce is over once it is this close to the edge and this slow.
constexpr double springRestingDistance = 0.5;
constexpr double springRestingSpeed = 5;
// How much of the finger's travel beyond an edge shows, for small distances.
constexpr double rubberBandFactor = 0.55;

} // namespace

ScrollMotion ScrollMotion::still(double position) {
    ScrollMotion motion;
    motion.kind_ = Kind::still;
    motion.start_ = motion.rest_ = position;
    return motion;
}

ScrollMotion ScrollMotion::animate(double from, double to, double duration) {
    if (duration <= 0 || from == to) {
        return still(to);
    }
    ScrollMotion motion;
    motion.kind_ = Kind::ease;
    motion.start_ = from;
    motion.rest_ = to;
    motion.duration_ = duration;
    return motion;
}

ScrollMotion ScrollMotion::decelerate(double position, double velocity, double minimum, double maximum,
                                      bool bounces) {
    // An inverted range shrinks to the single point `minimum`, which std::clamp below needs to be
    // well defined.
    maximum = std::max(minimum, maximum);
    if (position < minimum || position > maximum) {
        const double edge = std::clamp(position, minimum, maximum);
        if (!bounces) {
            return still(edge);
        }
        ScrollMotion motion;
        motion.kind_ = Kind::spring;
        motion.springEdge_ = motion.rest_ = edge;
        motion.springOffset_ = position - edge;
        motion.springVelocity_ = velocity;
        motion.start_ = position;
        return motion;
    }
    if (std::abs(velocity) < restingSpeed) {
        return still(position);
    }
    const double k = decayConstant();
    ScrollMotion motion;
    motion.kind_ = Kind::decay;
    motion.start_ = position;
    motion.velocity_ = velocity;
    const double free = position + velocity / k;
    // The time at which the speed has faded to restingSpeed: about 3.45 seconds from 1000 points
    // per second. The position is then about half a point short of `free`, and the last sample
    // closes that gap.
    motion.decayEnd_ = std::log(std::abs(velocity) / restingSpeed) / k;
    motion.rest_ = free;
    if (free < minimum || free > maximum) {
        // The travel formula solved for time. From 0 at 1000 points per second with the edge at
        // 250, it gives about 0.35 seconds. The logarithm's argument stays above zero because the
        // free travel goes past the edge.
        const double edge = free > maximum ? maximum : minimum;
        // When the free motion reaches the edge.
        const double reached = -std::log(1 - (edge - position) * k / velocity) / k;
        motion.decayEnd_ = reached;
        motion.rest_ = edge;
        if (bounces) {
            motion.springAfterDecay_ = true;
            motion.springEdge_ = edge;
            motion.springOffset_ = 0;
            // Speed drops by k for each point travelled, so about 500 of the 1000 points per
            // second are left at 250.
            motion.springVelocity_ = velocity - (edge - position) * k;
        }
    }
    return motion;
}

ScrollMotion::Sample ScrollMotion::decaySample(double t) const {
    const double k = decayConstant();
    if (t < decayEnd_) {
        const double fade = std::exp(-k * t);
        return {start_ + velocity_ * (1 - fade) / k, velocity_ * fade, false};
    }
    if (springAfterDecay_) {
        // The spring's clock starts when the edge is reached.
        return springSample(t - decayEnd_);
    }
    return {rest_, 0, true};
}

ScrollMotion::Sample ScrollMotion::springSample(double t) const {
    const double w = springRate;
    const double x0 = springOffset_, v0 = springVelocity_;
    const double fade = std::exp(-w * t);
    // Critically damped spring: an offset of 50 with no speed has come down to about 36.8 after
    // 0.1 seconds. The speed below is the derivative of this.
    const double x = (x0 + (v0 + w * x0) * t) * fade;
    const double v = (v0 - w * (v0 + w * x0) * t) * fade;
    // Both tests are needed, because a bounce after a decay starts at offset zero with its speed
    // still high.
    if (std::abs(x) < springRestingDistance && std::abs(v) < springRestingSpeed) {
        return {springEdge_, 0, true};
    }
    return {springEdge_ + x, v, false};
}

ScrollMotion::Sample ScrollMotion::sample(double elapsed) const {
    const double t = std::max(0.0, elapsed);
    switch (kind_) {
    case Kind::still:
        return {rest_, 0, true};
    case Kind::decay:
        return decaySample(t);
    case Kind::spring:
        return springSample(t);
    case Kind::ease: {
        if (t >= duration_) {
            return {rest_, 0, true};
        }
        const double u = t / duration_;
        // Cubic ease: a quarter of the time covers 0.0625 of the way. `slope` is its derivative,
        // 0.75 there, and is divided by the duration to give points per second.
        const double eased = u < 0.5 ? 4 * u * u * u : 1 - std::pow(-2 * u + 2, 3) / 2;
        const double slope = u < 0.5 ? 12 * u * u : 3 * std::pow(-2 * u + 2, 2);
        return {start_ + (rest_ - start_) * eased, (rest_ - start_) * slope / duration_, false};
    }
    }
    return {rest_, 0, true};
}

double ScrollMotion::rubberBand(double overshoot, double length) {
    if (length <= 0) {
        return 0;
    }
    // In a view 500 long, 100 points of overshoot show as about 49.5. The result approaches
    // `length` but does not reach it.
    const double magnitude = (1 - 1 / (std::abs(overshoot) * rubberBandFactor / length + 1)) * length;
    return overshoot < 0 ? -magnitude : magnitude;
}

double ScrollMotion::rubberBandInverse(double shown, double length) {
    if (length <= 0) {
        return 0;
    }
    // Capped just short of the full length, where the inverse would divide by zero.
    const double s = std::min(std::abs(shown), length * 0.999);
    const double magnitude = (1 / (1 - s / length) - 1) * length / rubberBandFactor;
    return shown < 0 ? -magnitude : magnitude;
}

} // namespace ui
