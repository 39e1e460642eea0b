// A point in a view's coordinate space, in points (y grows downwards).
#pragma once

#include "Platform/Core/Hashing.hpp"

namespace ui {

// A plain coordinate pair with component-wise arithmetic, exact equality without tolerance, and a
// hash that lets points serve as keys in unordered containers.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;

    Point operator+(const Point& other) const { return {x + other.x, y + other.y}; }
    Point operator-(const Point& other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    // A zero divisor is not checked and gives infinite or NaN coordinates.
    Point operator/(double divisor) const { return {x / divisor, y / divisor}; }
    Point operator-() const { return {-x, -y}; }
};

} // namespace ui

template <>
struct std::hash<ui::Point> {
    std::size_t operator()(const ui::Point& point) const noexcept {
        // Covers the same two fields that equality compares.
        return platform::hashValues(point.x, point.y);
    }
};
