// Platform pieces for building the world in tests: a manual clock, an in-memory store, a silent mixer,
// recording SDKs, a scripted remote configuration and an in-memory notification centre.
#pragma once

#include "Platform/Audio/AudioSession.hpp"
#include "Platform/Audio/RecordingAudioEngine.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/LocalNotificationCenter.hpp"
#include "Platform/Sdk/NetworkReachability.hpp"
#include "Platform/Sdk/RecordingAnalyticsSdk.hpp"
#include "Platform/Sdk/RecordingAttributionSdk.hpp"
#include "Platform/Sdk/RecordingHapticDevice.hpp"
#include "Platform/Sdk/RecordingSocialSdk.hpp"
#include "Platform/Sdk/RouteTable.hpp"
#include "Platform/Sdk/ScriptedRemoteConfig.hpp"
#include "Sources/Services/AppPlatform.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <memory>

namespace pellwyn::testing {

struct FakeAppPlatform {
    static constexpr const char* attributionApiKey = "TESTATTRIBUTIONKEY0123456789ABCD";

    FakeAppPlatform();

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
    std::function<std::shared_ptr<AdsLifecycle>(const AppWorld&)> makeAds;
};

} // namespace pellwyn::testing
