// An affine transform split into scale, shear, rotation and translation, so that it can be blended or have
// one part replaced.
#pragma once

#include "Platform/Geometry/AffineTransform.hpp"

#include <cmath>
#include <numbers>

namespace ui {

struct TransformParts {
    // Applied in this order: scale (with the shear of y along x), rotation, translation.
    double scaleX = 1;
    double scaleY = 1;
    double shear = 0;
    double rotation = 0;
    double translationX = 0;
    double translationY = 0;

    bool operator==(const TransformParts&) const = default;

    static TransformParts of(const AffineTransform& t) {
        TransformParts parts;
        parts.scaleX = std::hypot(t.a, t.b);
        parts.rotation = std::atan2(t.b, t.a);
        const double cosine = std::cos(parts.rotation), sine = std::sin(parts.rotation);
        parts.shear = t.c * cosine + t.d * sine;
        parts.scaleY = -t.c * sine + t.d * cosine;
        parts.translationX = t.tx;
        parts.translationY = t.ty;
        return parts;
    }

    AffineTransform transform() const {
        const double cosine = std::cos(rotation), sine = std::sin(rotation);
        return {
            scaleX * cosine, scaleX * sine, shear * cosine - scaleY * sine, shear * sine + scaleY * cosine,
            translationX,    translationY};
    }

    // The parts between two transforms at `progress` (0: from, 1: to); the rotation takes the shorter way.
    static TransformParts blend(const TransformParts& from, const TransformParts& to, double progress) {
        const auto mix = [progress](double a, double b) { return a + (b - a) * progress; };
        const double turn = std::remainder(to.rotation - from.rotation, 2 * std::numbers::pi);
        return {mix(from.scaleX, to.scaleX),
                mix(from.scaleY, to.scaleY),
                mix(from.shear, to.shear),
                from.rotation + turn * progress,
                mix(from.translationX, to.translationX),
                mix(from.translationY, to.translationY)};
    }
};

} // namespace ui
