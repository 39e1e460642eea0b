/*
 * Gathers the platform pieces that the app's services run on into one AppPlatform value, with
 * recorders, files and simulated ads behind several of the SDK interfaces. The order in system()
 * matters: the main run loop comes first because many later pieces take it, the random source
 * comes before the ad network, and the application before the review prompt. makeApplication
 * supplies the application when the caller hands in none.
 */
#include "Sources/Services/AppPlatform.hpp"

#include "BuildInfo.hpp"
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/Localization.hpp"
#include "Platform/Core/UserDefaults.hpp"
#include "Platform/Sdk/AdNetworkModalPresenter.hpp"
#include "Platform/Sdk/AdNetworkTweaks.hpp"
#include "Platform/Sdk/FileAnalyticsSdk.hpp"
#include "Platform/Sdk/HttpRemoteConfig.hpp"
#include "Platform/Sdk/LocalNotificationCenter.hpp"
#include "Platform/Sdk/RecordingAttributionSdk.hpp"
#include "Platform/Sdk/RecordingHapticDevice.hpp"
#include "Platform/Sdk/RecordingSocialSdk.hpp"
#include "Platform/Sdk/ReviewPromptPresenter.hpp"
#include "Platform/Sdk/SdkSettings.hpp"
#include "Sources/Services/Tweaks.hpp"
#include "Utils/UtilsCore/Sources/FatalError.hpp"
#include "Utils/UtilsCore/Sources/LinkSettings.hpp"
#include "Utils/UtilsCore/Sources/UserDefaultsStorage.hpp"

namespace pellwyn {

std::shared_ptr<ui::Application>
AppPlatform::makeApplication(const std::shared_ptr<platform::RunLoop>& loop) {
    auto application = std::make_shared<ui::Application>(std::make_shared<platform::SystemUrlOpener>(),
                                                         LinkSettings::configured().appStoreHost, loop);
    // The badge number goes into the standard user defaults, the same store that backs `storage`
    // in system().
    application->keepIconBadgeNumberIn(platform::UserDefaults::standard());
    return application;
}

AppPlatform AppPlatform::system(std::shared_ptr<ui::Application> application) {
    AppPlatform pieces;
    pieces.loop = platform::RunLoop::main();
    // Checked before the first use: the pieces below are handed this loop, and the state monitor
    // dereferences it.
    precondition(pieces.loop != nullptr, "the world is built on the main run loop: install it first");
    pieces.storage = std::make_shared<UserDefaultsStorage>(platform::UserDefaults::standard());
    // A function and not a stored date, so each call reads the clock anew.
    pieces.date = [] { return platform::Date::now(); };
    pieces.reachabilityMonitor = sdk::NetworkReachability::makeSystem(pieces.loop);
    pieces.audioSession = platform::AudioSession::makeSystem(pieces.loop);
    // A desktop cannot vibrate: haptics are recorded.
    pieces.hapticDevice = std::make_shared<sdk::RecordingHapticDevice>();
    pieces.analyticsSdk = std::make_shared<sdk::FileAnalyticsSdk>(sdk::FileAnalyticsSdk::standardOptions());
    pieces.socialSdk = std::make_shared<sdk::RecordingSocialSdk>(sdk::RecordingSocialSdk::standardLogPath());
    pieces.attributionSdk =
        std::make_shared<sdk::RecordingAttributionSdk>(sdk::RecordingAttributionSdk::standardLogPath());
    pieces.remoteConfig = sdk::HttpRemoteConfig::make(sdk::HttpRemoteConfig::standardOptions(), pieces.loop);
    pieces.notificationCenter =
        sdk::LocalNotificationCenter::make(sdk::LocalNotificationCenter::standardOptions(), pieces.loop);
    pieces.random = std::make_shared<platform::SystemRandom>();
    auto localization = std::make_shared<platform::Localization>(platform::Bundle::main());
    // The closure shares ownership of the localization, which therefore lives as long as some copy
    // of this function does.
    pieces.localizedText = [localization](const std::string& table, const std::string& key) {
        return localization->text(table, key);
    };
    pieces.files = Files::live();
    pieces.attributionApiKey = sdk::SdkSettings::attributionApiKey();
    pieces.adMediationAppKey = sdk::SdkSettings::adMediationAppKey();
    // Simulated ads on real screens; debug builds tune the simulation with the developer tweaks.
    pieces.adNetwork = sdk::AdNetwork::make({
        .loop = pieces.loop,
        .random = pieces.random,
        .simulation = sdk::AdNetworkTweaks::simulation(Tweaks::shared().store()),
        .presenter = std::make_shared<sdk::AdNetworkModalPresenter>(),
        .log = {},
    });
    // The monitor is tied to the loop's notifications and not to an application, so it can be made
    // before the next line settles which application is used.
    pieces.applicationState =
        std::make_shared<platform::ApplicationStateMonitor>(pieces.loop->notifications());
    // An application handed in is kept as it is; a null one leads to a new one on the main loop.
    pieces.application = application ? std::move(application) : makeApplication(pieces.loop);
    pieces.storeReview = std::make_shared<sdk::RecordingStoreReview>();
    // The prompt shows over whichever window is the key window when a review is asked for.
    pieces.reviewPrompt = std::make_shared<sdk::ReviewPromptPresenter>(
        [application = std::weak_ptr(pieces.application)] {
            // The prompt holds the application weakly and so does not prolong its life; once it is
            // gone, the window is null. `pieces.application` must be set before this closure is
            // made, since a weak pointer taken from an empty one would never find an application.
            auto held = application.lock();
            return held ? held->keyWindow() : nullptr;
        },
        platform::UserDefaults::standard(), platform::build::displayName);
    // Joins the two review pieces: the recording store review shows its prompt through this
    // presenter, which `pieces` also keeps in a field of its own.
    pieces.storeReview->setPresenter(pieces.reviewPrompt);
    return pieces;
}

} // namespace pellwyn
