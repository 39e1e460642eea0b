/*
 * Steps one cell in a direction, with y growing downwards, and tests the coordinate's limit before
 * the arithmetic because signed overflow is undefined behaviour. Board edges play no part here: up
 * from (0,0) gives (0,-1).
 */
#include "Sources/Common/Model/Board/Point.hpp"

#include <limits>

namespace pellwyn {

std::optional<Point> Point::neighbour(Direction direction) const {
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    switch (direction) {
    case Direction::up:
        return y == lowest ? std::nullopt : std::optional(Point{x, y - 1});
    case Direction::left:
        return x == lowest ? std::nullopt : std::optional(Point{x - 1, y});
    case Direction::down:
        return y == highest ? std::nullopt : std::optional(Point{x, y + 1});
    case Direction::right:
        return x == highest ? std::nullopt : std::optional(Point{x + 1, y});
    }
    return std::nullopt;
}

} // namespace pellwyn
