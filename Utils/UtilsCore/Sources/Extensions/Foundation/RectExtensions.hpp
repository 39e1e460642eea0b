// Rectangle helpers: made from a size or a centre, corners, fitting into a container, transforms between
// rectangles. Measures named minX, width… are the platform's (a negative size read as its normalised
// equivalent); where an operation reads the raw size instead, its comment says so.
#pragma once

#include "Platform/Geometry/AffineTransform.hpp"
#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/Geometry/Point.hpp"
#include "Platform/Geometry/Rect.hpp"
#include "Platform/Geometry/Size.hpp"

#include <array>

namespace pellwyn {

// At the origin.
ui::Rect rectWithSize(const ui::Size& size);
// Centred on the point.
ui::Rect rectWithCenter(const ui::Point& center, const ui::Size& size);

// (minX, minY), (minX, maxY), (maxX, maxY), (maxX, minY).
std::array<ui::Point, 4> corners(const ui::Rect& rect);
// The smaller and the larger of the raw width and height.
double minSide(const ui::Rect& rect);
double maxSide(const ui::Rect& rect);
// min(width, height) × factor.
double minSideScaled(const ui::Rect& rect, double factor = 0.01);
// length / min(width, height).
double perMinSide(const ui::Rect& rect, double length);
// Origin and size multiplied by the factor.
ui::Rect scaled(const ui::Rect& rect, double factor);
// The sum of the distances between corresponding corners.
double cornerDistance(const ui::Rect& rect, const ui::Rect& other);
// The rectangle's size placed in the middle of the container, the offsets rounded (halves away from
// zero) only when asked.
ui::Rect centered(const ui::Rect& rect, const ui::Rect& container, bool round);
// The raw size scaled to fit (or fill) the container's raw size, centred with both offsets rounded; the
// rectangle's own origin is ignored.
ui::Rect aspectFit(const ui::Rect& rect, const ui::Rect& container);
ui::Rect aspectFill(const ui::Rect& rect, const ui::Rect& container);
// The transform that, applied about the rectangle's centre as a view applies it, turns the rectangle
// into the target: scale first, then move the centre. The identity when a raw side of either is below ε.
ui::AffineTransform transformTo(const ui::Rect& rect, const ui::Rect& target);
// (x + left, y + top, width − (left + right), height − (top + bottom)) on the raw values.
ui::Rect insetBy(const ui::Rect& rect, const ui::EdgeInsets& insets);

} // namespace pellwyn
