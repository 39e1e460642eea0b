// The platform pieces the world builds its services over: the machine's own by default, replaceable
// as a whole (fakes, recordings, a manual clock) before the world is built.
#pragma once

#include "Platform/Audio/AudioSession.hpp"
#include "Platform/Core/ApplicationState.hpp"
#include "Platform/Core/Date.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/AdNetwork.hpp"
#include "Platform/Sdk/AnalyticsSdk.hpp"
#include "Platform/Sdk/AttributionSdk.hpp"
#include "Platform/Sdk/HapticDevice.hpp"
#include "Platform/Sdk/NetworkReachability.hpp"
#include "Platform/Sdk/RecordingStoreReview.hpp"
#include "Platform/Sdk/RemoteConfig.hpp"
#include "Platform/Sdk/SocialSdk.hpp"
#include "Platform/Sdk/StoreReview.hpp"
#include "Platform/Sdk/UserNotificationCenter.hpp"
#include "Platform/UI/Application.hpp"
#include "Sources/Services/Files.hpp"
#include "Sources/Services/Notifications/WeekdayLocalsBuilder.hpp"
#include "Utils/UtilsCore/Sources/Storage.hpp"

#include <functional>
#include <memory>
#include <string>

namespace pellwyn {

class AppWorld;

struct AppPlatform {
    // The main run loop: application notifications, timers, and where outside answers arrive.
    std::shared_ptr<platform::RunLoop> loop;
    // The player's key-value store.
    std::shared_ptr<Storage> storage;
    // The current date, each time it is called.
    std::function<platform::Date()> date;
    // The monitor of the general internet route; none when it could not be made.
    std::shared_ptr<sdk::NetworkReachability> reachabilityMonitor;
    std::shared_ptr<platform::AudioSession> audioSession;
    std::shared_ptr<sdk::HapticDevice> hapticDevice;
    std::shared_ptr<sdk::AnalyticsSdk> analyticsSdk;
    std::shared_ptr<sdk::SocialSdk> socialSdk;
    std::shared_ptr<sdk::AttributionSdk> attributionSdk;
    std::shared_ptr<sdk::RemoteConfig> remoteConfig;
    std::shared_ptr<sdk::UserNotificationCenter> notificationCenter;
    // Picks the texts of the weekly reminders.
    std::shared_ptr<platform::RandomSource> random;
    WeekdayLocalsBuilder::TextLookup localizedText;
    Files files;
    // Secrets: handed to the SDK that needs each, never logged, printed or stored.
    std::string attributionApiKey;
    std::string adMediationAppKey;
    // The ad-mediation SDK.
    std::shared_ptr<sdk::AdNetwork> adNetwork;
    // Whether the application is in front; ads are presented only then.
    std::shared_ptr<platform::ApplicationStateMonitor> applicationState;
    // The running application: the links it opens, its icon badge and its key window. The program entry
    // hands it to the screen that runs the window.
    std::shared_ptr<ui::Application> application;
    // Asks the player to rate the program; every request is counted, and the prompt shows through its
    // presenter when one is set.
    std::shared_ptr<sdk::RecordingStoreReview> storeReview;
    // The store review's prompt, kept here (the store review holds it weakly); none shows none.
    std::shared_ptr<sdk::StoreReviewPresenter> reviewPrompt;

    // The machine's own pieces on the installed main run loop, with the secrets from the environment or
    // the build settings and the links of the link settings, around the running application (one of
    // `makeApplication` when none is given).
    static AppPlatform system(std::shared_ptr<ui::Application> application = nullptr);
    // The machine's running application on `loop`: links open in the desktop's programs, store links as
    // the store's web pages, and the icon badge is kept between runs in the player's store.
    static std::shared_ptr<ui::Application> makeApplication(const std::shared_ptr<platform::RunLoop>& loop);
};

} // namespace pellwyn
