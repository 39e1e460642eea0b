// Platform pieces for building the world in tests: a manual clock, an in-memory store, a silent mixer,
// recording SDKs, a scripted remote configuration, an in-memory notification centre, and an application
// whose links are recorded.
#pragma once

#include "Platform/Audio/AudioSession.hpp"
#include "Platform/Audio/RecordingAudioEngine.hpp"
#include "Platform/Core/ApplicationState.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Platform/Sdk/AdNetwork.hpp"
#include "Platform/Sdk/LocalNotificationCenter.hpp"
#include "Platform/Sdk/NetworkReachability.hpp"
#include "Platform/Sdk/RecordingAnalyticsSdk.hpp"
#include "Platform/Sdk/RecordingAttributionSdk.hpp"
#include "Platform/Sdk/RecordingHapticDevice.hpp"
#include "Platform/Sdk/RecordingSocialSdk.hpp"
#include "Platform/Sdk/RecordingStoreReview.hpp"
#include "Platform/Sdk/RouteTable.hpp"
#include "Platform/Sdk/ScriptedRemoteConfig.hpp"
#include "Sources/Services/AppPlatform.hpp"
#include "Tests/Support/Platform/RecordingAdScreenPresenter.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <memory>

namespace pellwyn::testing {

struct FakeAppPlatform {
    static constexpr const char* attributionApiKey = "TESTATTRIBUTIONKEY0123456789ABCD";

    FakeAppPlatform();
    // The ad simulation is read through this object.
    FakeAppPlatform(const FakeAppPlatform&) = delete;
    FakeAppPlatform& operator=(const FakeAppPlatform&) = delete;

    // Every piece, shared with this fake so tests can look inside and steer it.
    AppPlatform pieces() const;

    std::shared_ptr<platform::RunLoop> loop;
    std::shared_ptr<InMemoryStorage> storage;
    platform::Date now{1'700'000'000.0};
    std::shared_ptr<sdk::FixedRouteTable> routes;
    std::shared_ptr<sdk::NetworkReachability> reachabilityMonitor;
    std::shared_ptr<platform::RecordingAudioEngine> audioEngine;
    std::shared_ptr<platform::AudioSession> audioSession;
    std::shared_ptr<sdk::RecordingHapticDevice> hapticDevice;
    std::shared_ptr<sdk::RecordingAnalyticsSdk> analyticsSdk;
    std::shared_ptr<sdk::RecordingSocialSdk> socialSdk;
    std::shared_ptr<sdk::RecordingAttributionSdk> attributionSdk;
    std::shared_ptr<sdk::ScriptedRemoteConfig> remoteConfig;
    std::shared_ptr<sdk::LocalNotificationCenter> notificationCenter;
    std::shared_ptr<platform::SeededRandom> random;
    // Ads load at once and show on recorded screens.
    sdk::AdNetworkSimulation adSimulation{.fillRate = 1, .loadLatency = 1};
    std::shared_ptr<platform::testing::RecordingAdScreenPresenter> adPresenter;
    std::shared_ptr<sdk::AdNetwork> adNetwork;
    std::shared_ptr<platform::ApplicationStateMonitor> applicationState;
    // What the application opened; store links open on the configured store's web host.
    std::shared_ptr<platform::RecordingUrlOpener> urlOpener;
    std::shared_ptr<ui::Application> application;
    std::shared_ptr<sdk::RecordingStoreReview> storeReview;
};

} // namespace pellwyn::testing
