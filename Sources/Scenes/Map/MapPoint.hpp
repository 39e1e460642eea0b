// One point of the map: a level or a promotion.
#pragma once

#include "Sources/Scenes/Map/MapLevel.hpp"
#include "Sources/Scenes/Map/MapPromotion.hpp"

#include <cstddef>
#include <functional>
#include <variant>

namespace pellwyn {

struct MapPoint {
    std::variant<MapLevel, MapPromotion> value;

    static MapPoint level(MapLevel level) { return {std::move(level)}; }
    static MapPoint promotion(MapPromotion promotion) { return {promotion}; }

    const MapLevel* asLevel() const { return std::get_if<MapLevel>(&value); }
    const MapPromotion* asPromotion() const { return std::get_if<MapPromotion>(&value); }

    // A level never equals a promotion.
    bool operator==(const MapPoint&) const = default;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::MapPoint> {
    std::size_t operator()(const pellwyn::MapPoint& point) const noexcept;
};
