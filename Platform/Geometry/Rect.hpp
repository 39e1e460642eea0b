// An origin and a size; a negative size counts from the far edge, as the standardised rectangle shows.
#pragma once

#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/Geometry/Point.hpp"
#include "Platform/Geometry/Size.hpp"

#include <algorithm>

namespace ui {

// Keeps origin and size as given, so a size may be negative; the edge accessors, width and height
// sort that out on each read. Intersection, union and insets work from normalised edges and return
// new rectangles, while offsetBy keeps the sign of the size. Equality and hashing use the raw
// fields, so two rectangles that cover the same area can still compare unequal.
struct Rect {
    Point origin;
    Size size;

    bool operator==(const Rect&) const = default;

    static Rect make(double x, double y, double width, double height) { return {{x, y}, {width, height}}; }

    // The same area with a non-negative size.
    Rect standardized() const {
        Rect r = *this;
        // The origin moves to the near edge before the sign flips: x 10 with width -4 becomes x 6
        // with width 4.
        if (r.size.width < 0) {
            r.origin.x += r.size.width;
            r.size.width = -r.size.width;
        }
        if (r.size.height < 0) {
            r.origin.y += r.size.height;
            r.size.height = -r.size.height;
        }
        return r;
    }

    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    // Needs no sign handling: x 10 with width -4 gives 8, the middle of 6…10.
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return size.width < 0 ? -size.width : size.width; }
    double height() const { return size.height < 0 ? -size.height : size.height; }
    Point center() const { return {midX(), midY()}; }

    // Only a size of exactly zero counts as empty; a negative one still covers area.
    bool isEmpty() const { return size.width == 0 || size.height == 0; }
    // Half-open, as hit testing needs: a point on the far edges is outside.
    bool contains(const Point& p) const {
        return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
    bool intersects(const Rect& other) const {
        // Strict comparisons mean that rectangles sharing only an edge, such as 0…10 and 10…20, do
        // not intersect.
        return minX() < other.maxX() && other.minX() < maxX() && minY() < other.maxY() &&
               other.minY() < maxY();
    }
    Rect intersection(const Rect& other) const {
        const double x0 = std::max(minX(), other.minX());
        const double y0 = std::max(minY(), other.minY());
        const double x1 = std::min(maxX(), other.maxX());
        const double y1 = std::min(maxY(), other.maxY());
        // Disjoint or merely touching rectangles give the default rectangle, at 0, 0 with no size,
        // so its origin says nothing about where they were.
        if (x1 <= x0 || y1 <= y0) {
            return {};
        }
        return make(x0, y0, x1 - x0, y1 - y0);
    }
    Rect united(const Rect& other) const {
        // An empty side is ignored along with its position, so a default rectangle can start off a
        // running union without pulling in the point 0, 0.
        if (isEmpty()) {
            return other.standardized();
        }
        if (other.isEmpty()) {
            return standardized();
        }
        const double x0 = std::min(minX(), other.minX());
        const double y0 = std::min(minY(), other.minY());
        return make(x0, y0, std::max(maxX(), other.maxX()) - x0, std::max(maxY(), other.maxY()) - y0);
    }
    Rect insetBy(double dx, double dy) const {
        Rect r = standardized();
        // Negative distances grow the rectangle. Nothing is clamped: x 0 with width 10, inset by
        // 6, gives x 6 with width -2.
        return make(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
    }
    Rect inset(const EdgeInsets& insets) const {
        Rect r = standardized();
        return make(r.origin.x + insets.left, r.origin.y + insets.top, r.size.width - insets.horizontal(),
                    r.size.height - insets.vertical());
    }
    Rect offsetBy(double dx, double dy) const { return {{origin.x + dx, origin.y + dy}, size}; }
};

} // namespace ui

template <>
struct std::hash<ui::Rect> {
    std::size_t operator()(const ui::Rect& rect) const noexcept {
        return platform::hashValues(rect.origin, rect.size);
    }
};
