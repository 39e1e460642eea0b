// A board's extent in cells: width bounds the column, height bounds the row.
#pragma once

#include "Sources/Common/Model/Board/Point.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace pellwyn {

struct Size {
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool operator==(const Size&) const = default;

    // 0 ≤ x < width and 0 ≤ y < height.
    bool contains(const Point& point) const {
        return point.x >= 0 && point.x < width && point.y >= 0 && point.y < height;
    }
    // Every cell, column by column: x from 0 to width−1 and, for each x, y from 0 to height−1.
    // A negative width or height gives no cells.
    std::vector<Point> allPoints() const;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Size> {
    std::size_t operator()(const pellwyn::Size& size) const noexcept {
        return std::hash<pellwyn::Point>{}(pellwyn::Point{size.width, size.height});
    }
};
