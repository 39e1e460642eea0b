/*
 * Hashes the same four fields that equality compares, so equal map levels hash alike.
 */
#include "Sources/Scenes/Map/MapLevel.hpp"

#include "Platform/Core/Hashing.hpp"

std::size_t std::hash<pellwyn::MapLevel>::operator()(const pellwyn::MapLevel& level) const noexcept {
    return platform::hashValues(level.index, level.level, level.isAvailable, level.isSelected);
}
