// What the map screen asks of its owner: the settings, the board builder, a level, a promotion.
#pragma once

#include "Sources/Scenes/Map/MapPromotion.hpp"
#include "Sources/Services/Levels/Level.hpp"

namespace pellwyn {

class MapViewControllerDelegate {
public:
    virtual ~MapViewControllerDelegate() = default;
    virtual void mapViewControllerDidSelectSettings() = 0;
    virtual void mapViewControllerDidSelectBuilder() = 0;
    virtual void mapViewControllerDidSelectLevel(const Level& level) = 0;
    virtual void mapViewControllerDidSelectPromotion(MapPromotion promotion) = 0;
};

} // namespace pellwyn
