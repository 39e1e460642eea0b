// What the map scene asks of its owner (the root scene): the settings screen.
#pragma once

namespace pellwyn {

class MapSceneDelegate {
public:
    virtual ~MapSceneDelegate() = default;
    virtual void mapSceneDidRequestSettings() = 0;
};

} // namespace pellwyn
