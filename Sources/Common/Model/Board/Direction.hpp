// The four ways a figure or a rotator can face, in the order a dynamic rotator turns.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pellwyn {

enum class Direction : std::uint8_t { up, left, down, right };

inline constexpr std::array<Direction, 4> allDirections{Direction::up, Direction::left, Direction::down,
                                                        Direction::right};

// "up", "left", "down" or "right".
std::string_view rawValue(Direction direction);
// Exact, case-sensitive match against the four raw values; anything else gives nothing.
std::optional<Direction> directionFromRawValue(std::string_view raw);
// The next direction in turn order: up → left → down → right → up.
Direction nextDirection(Direction direction);

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Direction> {
    std::size_t operator()(pellwyn::Direction direction) const noexcept {
        return std::hash<std::string_view>{}(pellwyn::rawValue(direction));
    }
};
