// Reading and adjusting the parts of an affine transform.
#pragma once

#include "Platform/Geometry/AffineTransform.hpp"
#include "Platform/Geometry/Point.hpp"
#include "Platform/Geometry/Transform3D.hpp"

#include <cmath>
#include <utility>

namespace pellwyn {

// The rotation angle in radians: atan2(b, a).
inline double angle(const ui::AffineTransform& t) {
    return std::atan2(t.b, t.a);
}

// (√(a² + c²), √(b² + d²)).
inline std::pair<double, double> scaleFactors(const ui::AffineTransform& t) {
    return {std::sqrt(t.a * t.a + t.c * t.c), std::sqrt(t.b * t.b + t.d * t.d)};
}

inline ui::Transform3D transform3D(const ui::AffineTransform& t) {
    return ui::Transform3D::fromAffine(t);
}

// The transform followed by a translation.
inline ui::AffineTransform translated(const ui::AffineTransform& t, double dx, double dy) {
    return {t.a, t.b, t.c, t.d, t.tx + dx, t.ty + dy};
}

// The same linear part with the translation replaced.
inline ui::AffineTransform withTranslation(const ui::AffineTransform& t, const ui::Point& translation) {
    return {t.a, t.b, t.c, t.d, translation.x, translation.y};
}

} // namespace pellwyn
