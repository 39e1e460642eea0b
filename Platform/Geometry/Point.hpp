// A point in a view's coordinate space, in points (y grows downwards).
#pragma once

namespace ui {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;

    Point operator+(const Point& other) const { return {x + other.x, y + other.y}; }
    Point operator-(const Point& other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
};

} // namespace ui
