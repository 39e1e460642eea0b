// A level's point on the map: its place in the catalogue, its stored state, and whether the map lets the
// player open it and highlights it.
#pragma once

#include "Sources/Services/Levels/Level.hpp"

#include <cstddef>
#include <functional>

namespace pellwyn {

struct MapLevel {
    // The level's position in the catalogue, from 0.
    int index = 0;
    Level level;
    bool isAvailable = false;
    // The first level not yet solved or skipped: the one the map flies over and scrolls to.
    bool isSelected = false;

    bool operator==(const MapLevel&) const = default;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::MapLevel> {
    std::size_t operator()(const pellwyn::MapLevel& level) const noexcept;
};
