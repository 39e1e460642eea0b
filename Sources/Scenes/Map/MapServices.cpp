#include "Sources/Scenes/Map/MapServices.hpp"

#include "Sources/Services/AppWorld.hpp"

namespace pellwyn {

MapServices MapServices::fromWorld() {
    auto& shared = world();
    return {ScreenServices::fromWorld(), Tweaks::shared(), shared.application(), shared.storeReview()};
}

} // namespace pellwyn
