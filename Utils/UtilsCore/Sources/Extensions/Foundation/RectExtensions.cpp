/*
 * Builds, places, scales and compares rectangles. Centring and both aspect functions go through
 * one placement helper, which centres a size in a container; the aspect functions first scale the
 * size and always round the offset.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/RectExtensions.hpp"

#include "Utils/UtilsCore/Sources/Extensions/Foundation/PointExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/SizeExtensions.hpp"

#include <algorithm>
#include <cmath>

namespace pellwyn {

namespace {

// Only the offset is rounded, not the size or the container's origin: a width of 25 in a container
// of 100 gives 37.5, rounded to 38.
ui::Rect placed(const ui::Size& size, const ui::Rect& container, bool round) {
    double dx = (container.width() - size.width) / 2;
    double dy = (container.height() - size.height) / 2;
    if (round) {
        dx = std::round(dx);
        dy = std::round(dy);
    }
    return {{container.minX() + dx, container.minY() + dy}, size};
}

} // namespace

ui::Rect rectWithSize(const ui::Size& size) {
    return {{0, 0}, size};
}

ui::Rect rectWithCenter(const ui::Point& center, const ui::Size& size) {
    return {{center.x - size.width * 0.5, center.y - size.height * 0.5}, size};
}

// The order runs around the rectangle from the minimum corner, by way of (minX, maxY).
// cornerDistance pairs corners by index, so both lists must keep the same order.
std::array<ui::Point, 4> corners(const ui::Rect& rect) {
    return {ui::Point{rect.minX(), rect.minY()}, ui::Point{rect.minX(), rect.maxY()},
            ui::Point{rect.maxX(), rect.maxY()}, ui::Point{rect.maxX(), rect.minY()}};
}

double minSide(const ui::Rect& rect) {
    return minSide(rect.size);
}

double maxSide(const ui::Rect& rect) {
    return maxSide(rect.size);
}

double minSideScaled(const ui::Rect& rect, double factor) {
    return std::min(rect.width(), rect.height()) * factor;
}

// The inverse of minSideScaled; the shorter side is the divisor and must not be zero.
double perMinSide(const ui::Rect& rect, double length) {
    return length / std::min(rect.width(), rect.height());
}

ui::Rect scaled(const ui::Rect& rect, double factor) {
    return {rect.origin * factor, rect.size * factor};
}

// The sum over the four pairs of matching corners: a rectangle moved by (3, 4) without resizing
// gives 4 * 5 = 20.
double cornerDistance(const ui::Rect& rect, const ui::Rect& other) {
    const auto mine = corners(rect);
    const auto theirs = corners(other);
    double sum = 0;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        sum += distance(mine[i], theirs[i]);
    }
    return sum;
}

ui::Rect centered(const ui::Rect& rect, const ui::Rect& container, bool round) {
    return placed(rect.size, container, round);
}

ui::Rect aspectFit(const ui::Rect& rect, const ui::Rect& container) {
    return placed(rect.size * aspectFitScale(rect.size, container.size), container, true);
}

ui::Rect aspectFill(const ui::Rect& rect, const ui::Rect& container) {
    return placed(rect.size * aspectFillScale(rect.size, container.size), container, true);
}

ui::AffineTransform transformTo(const ui::Rect& rect, const ui::Rect& target) {
    // Sides near zero, or negative, would give a useless or unbounded scale, so such a pair gets
    // the identity instead.
    if (rect.size.width < geometryEpsilon || rect.size.height < geometryEpsilon ||
        target.size.width < geometryEpsilon || target.size.height < geometryEpsilon) {
        return ui::AffineTransform::identity();
    }
    // The move runs from centre to centre, so it fits scaling done about the rectangle's own
    // centre: from width 10 centred at 5 to width 20 centred at 30, the scale is 2 and the move
    // 25.
    return {target.size.width / rect.size.width,
            0,
            0,
            target.size.height / rect.size.height,
            target.midX() - rect.midX(),
            target.midY() - rect.midY()};
}

ui::Rect insetBy(const ui::Rect& rect, const ui::EdgeInsets& insets) {
    // Only the left and top insets move the origin; the size overload receives all four.
    return {{rect.origin.x + insets.left, rect.origin.y + insets.top}, insetBy(rect.size, insets)};
}

} // namespace pellwyn
