// A 4×4 layer transform applied to row vectors (x' = x·m11 + y·m21 + z·m31 + m41, ...), as layers use.
#pragma once

#include "Platform/Geometry/AffineTransform.hpp"

namespace ui {

struct Transform3D {
    double m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    double m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    double m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    double m41 = 0, m42 = 0, m43 = 0, m44 = 1;

    bool operator==(const Transform3D&) const = default;

    static Transform3D identity() { return {}; }
    // The same mapping of the plane, leaving depth alone.
    static Transform3D fromAffine(const AffineTransform& t) {
        Transform3D m;
        m.m11 = t.a;
        m.m12 = t.b;
        m.m21 = t.c;
        m.m22 = t.d;
        m.m41 = t.tx;
        m.m42 = t.ty;
        return m;
    }
};

} // namespace ui
