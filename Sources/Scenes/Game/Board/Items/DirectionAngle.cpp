/*
 * Looks the turn up in a switch, with results from 0 to 3π/2: left is 270 degrees, not minus 90.
 */
#include "Sources/Scenes/Game/Board/Items/DirectionAngle.hpp"

#include <numbers>

namespace pellwyn {

double angle(Direction direction) {
    switch (direction) {
    case Direction::up:
        return 0;
    case Direction::left:
        return 3 * std::numbers::pi / 2;
    case Direction::down:
        return std::numbers::pi;
    case Direction::right:
        return std::numbers::pi / 2;
    }
    return 0;
}

} // namespace pellwyn
