// How an animation's progress runs over its time: a cubic Bézier curve from (0, 0) to (1, 1).
#pragma once

namespace ui {

// The curves a block animation can take.
enum class AnimationCurve { easeInOut, easeIn, easeOut, linear };

struct TimingFunction {
    // The two inner control points; x stays within 0…1.
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;

    bool operator==(const TimingFunction&) const = default;

    static TimingFunction linear() { return {0, 0, 1, 1}; }
    static TimingFunction easeIn() { return {0.42, 0, 1, 1}; }
    static TimingFunction easeOut() { return {0, 0, 0.58, 1}; }
    static TimingFunction easeInEaseOut() { return {0.42, 0, 0.58, 1}; }
    static TimingFunction forCurve(AnimationCurve curve);

    // The eased progress for a share of the time (clamped to 0…1); the ends map to themselves.
    double evaluate(double time) const;
};

} // namespace ui
