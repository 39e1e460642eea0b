// Point arithmetic beyond the platform's: distances, rounding, rotation and units of a rectangle.
#pragma once

#include "Platform/Geometry/Point.hpp"
#include "Platform/Geometry/Rect.hpp"

namespace pellwyn {

enum class RoundingRule {
    toNearestOrAwayFromZero,
    toNearestOrEven,
    up,
    down,
    towardZero,
    awayFromZero,
};

double rounded(double value, RoundingRule rule);

ui::Point absolute(const ui::Point& point);
double distance(const ui::Point& from, const ui::Point& to);
ui::Point rounded(const ui::Point& point, RoundingRule rule = RoundingRule::toNearestOrAwayFromZero);
// The point in units of the rectangle: its origin is (0, 0), its far corner (1, 1).
ui::Point relativeIn(const ui::Point& point, const ui::Rect& rect);
// The inverse of relativeIn.
ui::Point absoluteIn(const ui::Point& point, const ui::Rect& rect);
// Turned about the pivot; with y pointing down a positive angle turns clockwise on screen.
ui::Point rotated(const ui::Point& point, const ui::Point& pivot, double radians);

} // namespace pellwyn
