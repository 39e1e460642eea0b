// One board cell: column x (0 at the left edge) and row y (0 at the top edge).
#pragma once

#include "Sources/Common/Model/Board/Direction.hpp"

#include <cstdint>
#include <functional>
#include <optional>

namespace pellwyn {

struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;

    bool operator==(const Point&) const = default;

    // The cell next to this one in a direction; nothing when it cannot be represented (a coordinate at
    // the end of the 64-bit range), which every board treats as outside.
    std::optional<Point> neighbour(Direction direction) const;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Point> {
    std::size_t operator()(const pellwyn::Point& point) const noexcept {
        std::size_t seed = std::hash<std::int64_t>{}(point.x);
        seed ^= std::hash<std::int64_t>{}(point.y) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};
