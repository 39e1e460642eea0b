// A 2-D affine transform [a b 0; c d 0; tx ty 1] applied to row vectors: x' = a·x + c·y + tx.
#pragma once

#include "Platform/Geometry/Point.hpp"
#include "Platform/Geometry/Rect.hpp"

#include <cmath>
#include <optional>

namespace ui {

// Plain coefficient values whose default is the identity. The factories each build a one-step
// transform, concatenating multiplies two of them, and translatedBy, scaledBy and rotatedBy make
// their step the left factor of that product. Points get the full mapping, sizes leave out the
// translation, and rectangles are mapped corner by corner through the point version.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool operator==(const AffineTransform&) const = default;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform scale(double s) { return scale(s, s); }
    // Positive angles turn clockwise on screen (y grows downwards).
    static AffineTransform rotation(double radians) {
        const double cosine = std::cos(radians), sine = std::sin(radians);
        return {cosine, sine, -sine, cosine, 0, 0};
    }

    bool isIdentity() const { return *this == identity(); }

    // This transform, then `then`.
    AffineTransform concatenating(const AffineTransform& then) const {
        // With row vectors the earlier step is the left factor, so order matters: translation(10,
        // 0) then scale(2) gives tx = 10 * 2 = 20, while scale(2) then translation(10, 0) keeps tx
        // = 10.
        return {a * then.a + b * then.c,
                a * then.b + b * then.d,
                c * then.a + d * then.c,
                c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx,
                tx * then.b + ty * then.d + then.ty};
    }
    // Each of these applies its step before this transform.
    AffineTransform translatedBy(double x, double y) const { return translation(x, y).concatenating(*this); }
    AffineTransform scaledBy(double sx, double sy) const { return scale(sx, sy).concatenating(*this); }
    AffineTransform rotatedBy(double radians) const { return rotation(radians).concatenating(*this); }

    std::optional<AffineTransform> inverted() const {
        const double determinant = a * d - b * c;
        // A flattening transform has no inverse, so callers must handle the empty result. The
        // limit is absolute: a uniform scale of 1e-7 has determinant 1e-14 and counts as flat.
        if (std::abs(determinant) < 1e-12) {
            return std::nullopt;
        }
        const double ia = d / determinant, ib = -b / determinant, ic = -c / determinant, id = a / determinant;
        // The old translation goes through the inverted linear part and is negated. For x' = 2x +
        // 10, ia is 0.5 and the new tx is -5, so 20 maps back to 5.
        return AffineTransform{ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
    }

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A size has no position, so tx and ty stay out. Components can turn negative: a = -1 makes a
    // width of 10 into -10.
    Size apply(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    // The smallest upright rectangle holding the transformed corners.
    Rect apply(const Rect& r) const {
        const Point corners[] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                                 apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
        // Starting from a real corner rather than zero keeps the coordinate origin out of the box.
        double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
        for (const auto& p : corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return Rect::make(x0, y0, x1 - x0, y1 - y0);
    }
};

} // namespace ui
