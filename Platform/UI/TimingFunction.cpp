#include "Platform/UI/TimingFunction.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

TimingFunction TimingFunction::forCurve(AnimationCurve curve) {
    switch (curve) {
    case AnimationCurve::easeIn:
        return easeIn();
    case AnimationCurve::easeOut:
        return easeOut();
    case AnimationCurve::linear:
        return linear();
    case AnimationCurve::easeInOut:
        break;
    }
    return easeInEaseOut();
}

namespace {

// One coordinate of the curve at parameter t, with 0 and 1 as the outer control values.
double bezier(double t, double p1, double p2) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

double bezierSlope(double t, double p1, double p2) {
    const double u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

} // namespace

double TimingFunction::evaluate(double time) const {
    const double x = std::clamp(time, 0.0, 1.0);
    if (x <= 0 || x >= 1 || (x1 == y1 && x2 == y2)) {
        return x;
    }
    // Find the curve parameter whose x is the time: Newton's steps, then bisection if they stall.
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double error = bezier(t, x1, x2) - x;
        if (std::abs(error) < 1e-7) {
            return bezier(t, y1, y2);
        }
        const double slope = bezierSlope(t, x1, x2);
        if (std::abs(slope) < 1e-6) {
            break;
        }
        t = std::clamp(t - error / slope, 0.0, 1.0);
    }
    double low = 0, high = 1;
    t = x;
    for (int i = 0; i < 60; ++i) {
        const double value = bezier(t, x1, x2);
        if (std::abs(value - x) < 1e-7) {
            break;
        }
        (value < x ? low : high) = t;
        t = (low + high) / 2;
    }
    return bezier(t, y1, y2);
}

} // namespace ui
