// The composition root: builds every service of the game once, in a fixed order, and holds them for the
// life of the process. The one global instance is `world()`.
#pragma once

#include "Ads/AdsService.hpp"
#include "Platform/Core/Date.hpp"
#include "Sources/Services/AppPlatform.hpp"
#include "Sources/Services/Files.hpp"
#include "Sources/Services/Levels/LevelsService.hpp"
#include "Sources/Services/Notifications/LocalsService.hpp"
#include "Sources/Services/Notifications/Notifications.hpp"
#include "Sources/Services/Reachability/ReachabilityService.hpp"
#include "Sources/Services/Settings/ConsentService.hpp"
#include "Sources/Services/Settings/Settings.hpp"
#include "Sources/Services/Sound/SoundService.hpp"
#include "Sources/Services/ThirdParty.hpp"
#include "Utils/Analytics/Core/Sources/Analytics.hpp"

#include <functional>
#include <memory>

namespace pellwyn {

class AppWorld {
    // What the world was built over; kept for the outside SDKs the application shell talks to directly.
    const AppPlatform pieces_;
    // Services built later in the order that earlier ones reach when they run.
    struct Links;
    const std::shared_ptr<Links> links_;

public:
    // The weekly reminders go out on these days at this time.
    static constexpr int localsHour = 20;
    static constexpr int localsMinute = 30;

    // Builds every field in the order they are declared. The only effects outside the world are the
    // reads of the stored app settings and level progress and the start of the reachability monitor;
    // nothing is scheduled and no outside service is started.
    explicit AppWorld(AppPlatform pieces);
    AppWorld(const AppWorld&) = delete;
    AppWorld& operator=(const AppWorld&) = delete;

    // Once, right after the world is built: analytics follows the stored consent and becomes the error
    // tracker of soft assertions, then the sound service and the weekly reminders start. The outside
    // services themselves wait for `thirdParty->start()`.
    void start();

    const AppPlatform& appPlatform() const { return pieces_; }
    // The running application (links, icon badge, key window) and the store review, as the screens reach
    // them. Never empty: a world built without them gets ones that open and show nothing.
    const std::shared_ptr<ui::Application>& application() const { return pieces_.application; }
    const std::shared_ptr<sdk::RecordingStoreReview>& storeReview() const { return pieces_.storeReview; }

    const std::shared_ptr<ThirdParty> thirdParty;
    const std::function<platform::Date()> date;
    const std::shared_ptr<ReachabilityService> reachability;
    const std::shared_ptr<SoundService> sounds;
    const std::shared_ptr<Analytics> analytics;
    const Settings settings;
    const Files files;
    const std::shared_ptr<LevelsService> levels;
    const std::shared_ptr<ConsentService> consent;
    const Notifications notifications;
    const std::shared_ptr<LocalsService> locals;
    // The advertising layer over the platform's ad-mediation SDK; switched on and started by consent.
    const std::shared_ptr<AdsService> ads;

    // How the global world gets its platform pieces (the machine's own unless set). Takes effect only
    // before the first read of world(); answers whether it did.
    static bool setPlatformFactory(std::function<AppPlatform()> factory);
};

// The global world, built on the first read (from any thread, once) and never released.
AppWorld& world();

} // namespace pellwyn
