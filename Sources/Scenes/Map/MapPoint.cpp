/*
 * Hashes a map point by the alternative it holds; with just two, a point without a level has a
 * promotion to dereference.
 */
#include "Sources/Scenes/Map/MapPoint.hpp"

#include <string_view>

std::size_t std::hash<pellwyn::MapPoint>::operator()(const pellwyn::MapPoint& point) const noexcept {
    if (const auto* level = point.asLevel()) {
        return std::hash<pellwyn::MapLevel>{}(*level);
    }
    // A promotion hashes as its raw value.
    return std::hash<std::string_view>{}(pellwyn::rawValue(*point.asPromotion()));
}
