// Distances inwards from each edge of a rectangle.
#pragma once

namespace ui {

// Holds four edge distances, gives their totals per axis for shrinking a width or height, and adds
// two sets of insets edge by edge.
struct EdgeInsets {
    // Brace initialisers rely on this order: top, left, bottom, right.
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool operator==(const EdgeInsets&) const = default;

    double horizontal() const { return left + right; }
    double vertical() const { return top + bottom; }
    static EdgeInsets all(double inset) { return {inset, inset, inset, inset}; }

    EdgeInsets operator+(const EdgeInsets& other) const {
        return {top + other.top, left + other.left, bottom + other.bottom, right + other.right};
    }
};

} // namespace ui
