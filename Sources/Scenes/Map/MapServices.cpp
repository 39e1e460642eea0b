#include "Sources/Scenes/Map/MapServices.hpp"

#include "Sources/Services/AppWorld.hpp"

namespace pellwyn {

MapServices MapServices::fromWorld() {
    auto& shared = world();
    return {shared.levels,    Tweaks::shared(),     shared.sounds,
            shared.analytics, shared.application(), shared.storeReview()};
}

} // namespace pellwyn
