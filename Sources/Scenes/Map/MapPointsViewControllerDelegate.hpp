// What the map strip tells its owner: the player tapped a point (any point; the owner decides what it means).
#pragma once

#include "Sources/Scenes/Map/MapPoint.hpp"

namespace pellwyn {

class MapPointsViewController;

class MapPointsViewControllerDelegate {
public:
    virtual ~MapPointsViewControllerDelegate() = default;
    virtual void mapPointsViewControllerDidSelect(const MapPoint& point) = 0;
};

} // namespace pellwyn
