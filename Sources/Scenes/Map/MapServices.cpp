/*
 * Gathers the map's services from a world; the braced list fills the struct by position, so it
 * must follow the field order.
 */
#include "Sources/Scenes/Map/MapServices.hpp"

#include "Sources/Services/AppWorld.hpp"

namespace pellwyn {

MapServices MapServices::fromWorld() {
    return from(world());
}

MapServices MapServices::from(AppWorld& shared) {
    return {ScreenServices::from(shared), Tweaks::shared(), shared.application(), shared.storeReview(),
            BoardBuildShareViewController::Services::from(shared)};
}

} // namespace pellwyn
