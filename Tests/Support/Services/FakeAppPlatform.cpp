/*
 * Builds one set of test pieces around a single manual run loop and hands them out as an
 * `AppPlatform`. `pieces` copies shared pointers, so what the application does through them shows
 * on this object's own fields. The ad network reads `adSimulation` through `this`, so this object
 * has to stay alive while that network is in use.
 */
#include "Tests/Support/Services/FakeAppPlatform.hpp"

#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/Localization.hpp"
#include "Utils/UtilsCore/Sources/LinkSettings.hpp"

namespace pellwyn::testing {

// Members are initialised in the order the header declares them, whatever the order here. `loop`
// must stay ahead of the pieces that take it, `routes` ahead of `reachabilityMonitor`,
// `audioEngine` ahead of `audioSession`, and `random` and `adPresenter` ahead of `adNetwork`, or
// an empty pointer would be passed on.
FakeAppPlatform::FakeAppPlatform()
    : loop(platform::RunLoop::makeManual()), storage(std::make_shared<InMemoryStorage>()),
      routes(std::make_shared<sdk::FixedRouteTable>(true)),
      reachabilityMonitor(sdk::NetworkReachability::make(routes, loop)),
      audioEngine(std::make_shared<platform::RecordingAudioEngine>(loop, 1.0)),
      audioSession(platform::AudioSession::make(audioEngine, loop)),
      hapticDevice(std::make_shared<sdk::RecordingHapticDevice>()),
      analyticsSdk(std::make_shared<sdk::RecordingAnalyticsSdk>()),
      socialSdk(std::make_shared<sdk::RecordingSocialSdk>()),
      attributionSdk(std::make_shared<sdk::RecordingAttributionSdk>()),
      remoteConfig(std::make_shared<sdk::ScriptedRemoteConfig>(loop)),
      notificationCenter(sdk::LocalNotificationCenter::make({}, loop)),
      random(std::make_shared<platform::SeededRandom>(7)),
      adPresenter(std::make_shared<platform::testing::RecordingAdScreenPresenter>()),
      adNetwork(sdk::AdNetwork::make({
          .loop = loop,
          .random = random,
          .simulation = [this] { return adSimulation; },
          .presenter = adPresenter,
          .log = [](const std::string&) {},
      })),
      applicationState(std::make_shared<platform::ApplicationStateMonitor>(loop->notifications())),
      urlOpener(std::make_shared<platform::RecordingUrlOpener>()),
      application(
          std::make_shared<ui::Application>(urlOpener, LinkSettings::configured().appStoreHost, loop)),
      storeReview(std::make_shared<sdk::RecordingStoreReview>()) {}

AppPlatform FakeAppPlatform::pieces() const {
    AppPlatform pieces;
    pieces.loop = loop;
    pieces.storage = storage;
    // The date is copied into the callback, so changing `now` affects only later calls of
    // `pieces`. It does not follow the manual loop's clock either.
    pieces.date = [now = now] { return now; };
    pieces.reachabilityMonitor = reachabilityMonitor;
    pieces.audioSession = audioSession;
    pieces.hapticDevice = hapticDevice;
    pieces.analyticsSdk = analyticsSdk;
    pieces.socialSdk = socialSdk;
    pieces.attributionSdk = attributionSdk;
    pieces.remoteConfig = remoteConfig;
    pieces.notificationCenter = notificationCenter;
    pieces.random = random;
    // The callback below owns this object, and each call of `pieces` makes a new one.
    auto localization = std::make_shared<platform::Localization>(platform::Bundle::main(), "en");
    pieces.localizedText = [localization](const std::string& table, const std::string& key) {
        return localization->text(table, key);
    };
    pieces.files = Files::live();
    pieces.attributionApiKey = attributionApiKey;
    pieces.adNetwork = adNetwork;
    pieces.applicationState = applicationState;
    pieces.application = application;
    pieces.storeReview = storeReview;
    return pieces;
}

} // namespace pellwyn::testing
