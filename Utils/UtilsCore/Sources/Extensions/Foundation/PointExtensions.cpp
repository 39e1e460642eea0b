/*
 * Rounds, measures and rotates points, and converts them to and from units of a rectangle. Points
 * are rounded one coordinate at a time through the number overload, so both share the same rules.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/PointExtensions.hpp"

#include <cmath>

namespace pellwyn {

double rounded(double value, RoundingRule rule) {
    switch (rule) {
    // Ties leave zero: 2.5 gives 3 and -2.5 gives -3.
    case RoundingRule::toNearestOrAwayFromZero:
        return std::round(value);
    // For 2.5 the remainder is 0.5, giving 2; for 3.5 it is -0.5, giving 4.
    case RoundingRule::toNearestOrEven:
        // remainder() rounds the quotient to nearest with ties to even, whatever the rounding mode.
        return value - std::remainder(value, 1.0);
    case RoundingRule::up:
        return std::ceil(value);
    case RoundingRule::down:
        return std::floor(value);
    case RoundingRule::towardZero:
        return std::trunc(value);
    case RoundingRule::awayFromZero:
        return value < 0 ? std::floor(value) : std::ceil(value);
    }
    return value;
}

ui::Point absolute(const ui::Point& point) {
    return {std::abs(point.x), std::abs(point.y)};
}

double distance(const ui::Point& from, const ui::Point& to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

ui::Point rounded(const ui::Point& point, RoundingRule rule) {
    return {rounded(point.x, rule), rounded(point.y, rule)};
}

ui::Point relativeIn(const ui::Point& point, const ui::Rect& rect) {
    // Width and height are divisors, so the rectangle must have neither at zero.
    return {(point.x - rect.minX()) / rect.width(), (point.y - rect.minY()) / rect.height()};
}

ui::Point absoluteIn(const ui::Point& point, const ui::Rect& rect) {
    return {rect.minX() + rect.width() * point.x, rect.minY() + rect.height() * point.y};
}

ui::Point rotated(const ui::Point& point, const ui::Point& pivot, double radians) {
    const double dx = point.x - pivot.x;
    const double dy = point.y - pivot.y;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // The offset from the pivot is turned, then added back: a quarter turn takes the offset (1, 0)
    // to (0, 1), up to floating-point error.
    return {pivot.x + dx * cosine - dy * sine, pivot.y + dx * sine + dy * cosine};
}

} // namespace pellwyn
