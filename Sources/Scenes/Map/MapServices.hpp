// What the map reaches of the world: the stored progress, the developer tweaks, sounds, analytics, the
// running application (its links) and the store review. Tests hand in their own.
#pragma once

#include "Platform/Core/UrlOpener.hpp"
#include "Platform/Sdk/StoreReview.hpp"
#include "Sources/Services/Levels/LevelsService.hpp"
#include "Sources/Services/Sound/SoundService.hpp"
#include "Sources/Services/Tweaks.hpp"
#include "Utils/Analytics/Core/Sources/Analytics.hpp"

#include <memory>

namespace pellwyn {

struct MapServices {
    std::shared_ptr<LevelsService> levels;
    Tweaks tweaks;
    std::shared_ptr<SoundService> sounds;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<platform::UrlOpener> application;
    std::shared_ptr<sdk::StoreReview> storeReview;

    // The world's services and the program's tweaks.
    static MapServices fromWorld();
};

} // namespace pellwyn
