/*
 * Converts directions to and from their names and steps through them in turning order. The reverse
 * lookup compares against rawValue, so each name is spelled in one place only.
 */
#include "Sources/Common/Model/Board/Direction.hpp"

namespace pellwyn {

std::string_view rawValue(Direction direction) {
    switch (direction) {
    case Direction::up:
        return "up";
    case Direction::left:
        return "left";
    case Direction::down:
        return "down";
    case Direction::right:
        return "right";
    }
    // Reached only by a value outside the four enumerators, which then reads as up.
    return "up";
}

std::optional<Direction> directionFromRawValue(std::string_view raw) {
    for (Direction direction : allDirections) {
        if (rawValue(direction) == raw) {
            return direction;
        }
    }
    return std::nullopt;
}

Direction nextDirection(Direction direction) {
    switch (direction) {
    case Direction::up:
        return Direction::left;
    case Direction::left:
        return Direction::down;
    case Direction::down:
        return Direction::right;
    case Direction::right:
        return Direction::up;
    }
    return Direction::up;
}

} // namespace pellwyn
