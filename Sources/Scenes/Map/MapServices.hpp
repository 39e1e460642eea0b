// What the map reaches of the world: the services of the game's screens (progress, sounds, analytics and
// what the levels it opens need), the developer tweaks, the running application (its links), the store
// review and where the board builder saves. Tests hand in their own.
#pragma once

#include "Platform/Core/UrlOpener.hpp"
#include "Platform/Sdk/StoreReview.hpp"
#include "Sources/Common/ScreenServices.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildShareViewController.hpp"
#include "Sources/Services/Tweaks.hpp"

#include <memory>

namespace pellwyn {

class AppWorld;

struct MapServices {
    ScreenServices screens;
    Tweaks tweaks;
    std::shared_ptr<platform::UrlOpener> application;
    std::shared_ptr<sdk::StoreReview> storeReview;
    // Where the board builder of debug builds writes and shares the boards it makes.
    BoardBuildShareViewController::Services boardShare;

    // The world's services and the program's tweaks.
    static MapServices from(AppWorld& world);
    // The same for the global world.
    static MapServices fromWorld();
};

} // namespace pellwyn
