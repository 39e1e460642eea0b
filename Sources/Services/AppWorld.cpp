/*
 * Builds the game's services over one set of platform pieces and joins those that need each other
 * in both directions. The constructor makes them in declaration order, then fills a table of weak
 * links through which services built early reach later ones when they run. Starting is a separate
 * step: `world()` constructs the global instance but leaves the call to `start()` to its user. The
 * platform factory and the flag that closes it share one mutex.
 */
#include "Sources/Services/AppWorld.hpp"

#include "Ads/RemoteAdsConfig.hpp"
#include "Ads/SdkAdsMediator.hpp"
#include "Sources/Services/AnalyticsFactory.hpp"
#include "Sources/Services/Reachability/SystemReachabilityService.hpp"
#include "Sources/Services/Sound/SystemSoundService.hpp"
#include "Sources/Services/Tweaks.hpp"
#include "Utils/UtilsCore/Sources/ErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"
#include "Utils/UtilsCore/Sources/Time.hpp"

#include <atomic>
#include <mutex>
#include <vector>

namespace pellwyn {

// Empty until the constructor's body fills it, so a service that looks something up during
// construction gets null pointers and has to cope with them.
struct AppWorld::Links {
    std::weak_ptr<AppSettingsService> app;
    std::weak_ptr<RemoteSettingsService> remote;
    std::weak_ptr<Analytics> analytics;
    std::weak_ptr<AdsService> ads;
};

namespace {

std::shared_ptr<ReachabilityService> makeReachability(std::shared_ptr<sdk::NetworkReachability> monitor) {
    auto service = std::make_shared<SystemReachabilityService>(std::move(monitor));
    // Wrapped so that a monitor that cannot start does not stop the world from being built; the
    // service is returned either way.
    softAssertNoThrow([&] { service->start(); });
    return service;
}

std::shared_ptr<LevelsService> makeLevels(std::shared_ptr<Storage> storage) {
    auto levels = std::make_shared<LevelsService>(std::move(storage), LevelsService::defaultDomain);
    // Must come before the service is handed out. Saving writes the whole map, so a state set on
    // an unloaded service would replace the stored progress with that single entry.
    levels->load();
    return levels;
}

WeekdayLocalsBuilder makeLocalsBuilder(const AppPlatform& pieces) {
    return {std::vector<Weekday>(allWeekdays.begin(), allWeekdays.end()),
            Time(AppWorld::localsHour, AppWorld::localsMinute), pieces.localizedText, pieces.random};
}

// The advertising layer over the ad SDK, configured by the remote settings and the tweaks, silencing the
// sounds while a video is requested, logging through analytics and telling no fill from no connection.
std::shared_ptr<AdsService> makeAds(const AppPlatform& pieces,
                                    const std::shared_ptr<RemoteSettingsService>& remote,
                                    const std::shared_ptr<SoundService>& sounds,
                                    const std::shared_ptr<Analytics>& analytics,
                                    const std::shared_ptr<ReachabilityService>& reachability) {
    // These closures are asked at the time of use, so a changed remote setting or tweak counts
    // without rebuilding the advertising layer.
    auto config = std::make_shared<RemoteAdsConfig>(RemoteAdsConfig::Sources{
        .interstitialCooldown =
            [remote = std::weak_ptr(remote)] {
                auto held = remote.lock();
                // Once the remote settings are gone, the cooldown falls back to the one in a
                // default `RemoteSettings`.
                return held ? held->settings().interstitialCooldown : RemoteSettings{}.interstitialCooldown;
            },
        .testing = [] { return Tweaks::shared().boolValue(Tweaks::testing()); },
        .verbose = [] { return Tweaks::shared().boolValue(Tweaks::verbose()); },
    });
    auto mediator = SdkAdsMediator::make(pieces.adNetwork, pieces.adMediationAppKey, pieces.loop);
    // Without a state monitor the application counts as active, so its absence does not hold ads
    // back. The monitor is captured strongly, unlike the game services below.
    AdsRuntime runtime{
        .loop = pieces.loop,
        .isApplicationActive = [state = pieces.applicationState] { return !state || state->isActive(); },
        .printLine = {},
    };
    // The advertising layer keeps these closures, so they hold the services weakly and do not
    // extend their lives. After a service is gone, its volume change or event is dropped.
    AdsService::GameServices game{
        .setVolume =
            [sounds = std::weak_ptr(sounds)](float volume) {
                if (auto held = sounds.lock()) {
                    held->setVolume(volume);
                }
            },
        .track =
            [analytics = std::weak_ptr(analytics)](const AnalyticsEvent& event) {
                if (auto held = analytics.lock()) {
                    held->track(event);
                }
            },
        .isUnreachable =
            [reachability = std::weak_ptr(reachability)] {
                auto held = reachability.lock();
                // A missing service answers false, so a failed ad is then not blamed on the
                // connection.
                return held && held->isUnreachable();
            },
    };
    return AdsService::make(std::move(config), std::move(mediator), std::move(runtime), std::move(game));
}

// A world always has an application and a store review to hand the screens; without the machine's own,
// links are only recorded and no prompt shows.
AppPlatform withApplication(AppPlatform pieces) {
    // The constructor dereferences the application without a check, so it has to exist by then.
    // The two gaps are filled independently: a caller may bring one piece and not the other.
    if (!pieces.application) {
        pieces.application = std::make_shared<ui::Application>(
            std::make_shared<platform::RecordingUrlOpener>(), "", pieces.loop);
    }
    if (!pieces.storeReview) {
        pieces.storeReview = std::make_shared<sdk::RecordingStoreReview>();
    }
    return pieces;
}

} // namespace

// Initialisation follows the declarations in the class, whatever order is written here. The pieces
// and the links come first because later initialisers read them, and the ads come last because
// they take the remote settings, sounds, analytics and reachability directly. Moving a declaration
// can make an initialiser read a member that does not exist yet.
AppWorld::AppWorld(AppPlatform pieces)
    : pieces_(withApplication(std::move(pieces))), links_(std::make_shared<Links>()),
      thirdParty(std::make_shared<ThirdParty>(
          ThirdParty::Sdks{pieces_.analyticsSdk, pieces_.attributionSdk, pieces_.attributionApiKey},
          [links = std::weak_ptr<Links>(links_)] {
              // Runs on each request, so it sees the links as they are then. With the table gone
              // it returns a set of null services, and each link is locked separately, so some can
              // be null while others are not.
              auto held = links.lock();
              if (!held) {
                  return ThirdParty::Services{};
              }
              return ThirdParty::Services{held->app.lock(), held->remote.lock(), held->analytics.lock(),
                                          held->ads.lock()};
          })),
      date(pieces_.date), reachability(makeReachability(pieces_.reachabilityMonitor)),
      sounds(std::make_shared<SystemSoundService>(pieces_.audioSession, pieces_.hapticDevice,
                                                  [links = std::weak_ptr<Links>(links_)] {
                                                      auto held = links.lock();
                                                      return held ? held->app.lock() : nullptr;
                                                  })),
      analytics(makeAnalytics(pieces_.storage, pieces_.analyticsSdk, pieces_.socialSdk)),
      settings(Settings::make(pieces_.storage, pieces_.remoteConfig, pieces_.loop->notificationCenter())),
      files(pieces_.files), levels(makeLevels(pieces_.storage)),
      consent(std::make_shared<ConsentService>(settings.app)),
      notifications(Notifications::live(pieces_.notificationCenter)),
      locals(std::make_shared<LocalsService>(makeLocalsBuilder(pieces_), notifications,
                                             pieces_.loop->notificationCenter())),
      ads(makeAds(pieces_, settings.remote, sounds, analytics, reachability)) {
    // From here on, the lookups given to the third-party and sound services find their targets.
    links_->app = settings.app;
    links_->remote = settings.remote;
    links_->analytics = analytics;
    links_->ads = ads;
    // A launch from a notification hands its tap to the notification centre, which tells its delegate.
    pieces_.application->setLaunchNotificationHandler(
        [center = std::weak_ptr(pieces_.notificationCenter)](const std::string& identifier) {
            if (auto held = center.lock()) {
                held->deliverTap(identifier);
            }
        });
}

void AppWorld::start() {
    // Before analytics can hear anything: a consent already given lets the first events through.
    thirdParty->followConsent();
    // Set before the sounds and reminders start, so that soft assertions raised while they start
    // reach analytics.
    setErrorTracker(analytics);
    sounds->start();
    locals->start();
}

namespace {

// Guards both variables below, so a factory is either stored before the world takes its copy or
// refused.
std::mutex factoryMutex;
std::function<AppPlatform()> platformFactory;
bool worldBuilt = false;

} // namespace

bool AppWorld::setPlatformFactory(std::function<AppPlatform()> factory) {
    std::lock_guard lock(factoryMutex);
    // The flag goes up before construction begins, so a factory offered while the world is still
    // being built is refused too.
    if (worldBuilt) {
        return false;
    }
    platformFactory = std::move(factory);
    return true;
}

AppWorld& world() {
    // The language runs this initialiser once and makes other threads wait for it. The factory and
    // the constructors it leads to must not call `world()`, since re-entering the initialiser is
    // undefined behaviour.
    static AppWorld* const instance = [] {
        std::function<AppPlatform()> factory;
        {
            // Held just for the copy. The factory runs after the lock is released, so it may call
            // `setPlatformFactory` without deadlock and gets false.
            std::lock_guard lock(factoryMutex);
            worldBuilt = true;
            factory = platformFactory;
        }
        // Never released: services live until the process ends.
        return new AppWorld(factory ? factory() : AppPlatform::system());
    }();
    return *instance;
}

} // namespace pellwyn
