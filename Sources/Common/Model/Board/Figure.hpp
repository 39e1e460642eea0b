// A movable figure: its colour (also its identity on the board), where it faces, stands and must end.
#pragma once

#include "Sources/Common/Model/Board/Direction.hpp"
#include "Sources/Common/Model/Board/Point.hpp"

#include <cstdint>
#include <functional>
#include <optional>

namespace pellwyn {

struct Figure {
    enum class ID : std::uint8_t { orange = 0, blue = 1, violet = 2 };

    // A figure that changed cell, with its new cell.
    struct PositionUpdate {
        ID figureId = ID::orange;
        Point position;

        bool operator==(const PositionUpdate&) const = default;
    };

    // A figure that was turned, with its new direction.
    struct DirectionUpdate {
        ID figureId = ID::orange;
        Direction direction = Direction::up;

        bool operator==(const DirectionUpdate&) const = default;
    };

    ID id = ID::orange;
    Direction direction = Direction::up;
    Point position;
    Point finish;

    bool operator==(const Figure&) const = default;

    static int rawValue(ID id) { return static_cast<int>(id); }
    // Exact match against 0, 1 and 2; anything else gives nothing.
    static std::optional<ID> idFromRawValue(std::int64_t raw);
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Figure::ID> {
    std::size_t operator()(pellwyn::Figure::ID id) const noexcept {
        return std::hash<int>{}(pellwyn::Figure::rawValue(id));
    }
};
