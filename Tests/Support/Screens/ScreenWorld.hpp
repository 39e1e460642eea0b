// A headless device screen on a manual clock with every service a game screen reaches, each one a test can
// steer and read: settings and level progress in memory, recorded analytics and sounds, a network that is
// up or down, and the advertising layer over a scripted mediator or, end to end, over the simulated ad
// network that shows its videos on real screens.
#pragma once

#include "Ads/AdsService.hpp"
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Sdk/AdNetwork.hpp"
#include "Platform/Sdk/AdNetworkModalPresenter.hpp"
#include "Sources/Common/ScreenServices.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Services/RecordingSoundService.hpp"
#include "Tests/Support/Services/ScriptedAdsMediator.hpp"
#include "Tests/Support/Services/SettableReachability.hpp"
#include "Tests/Support/Services/SettableRemoteSettings.hpp"
#include "Utils/Analytics/Core/Sources/HistoryAnalytics.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellwyn::testing {

struct ScreenWorld {
    enum class AdNetwork { scripted, simulated };

    // Settings and progress are read from `store` when one is given (a later start over an earlier one's
    // store), else from an empty one.
    explicit ScreenWorld(const platform::DeviceProfile& device = platform::DeviceProfile::phone(),
                         AdNetwork network = AdNetwork::scripted,
                         std::shared_ptr<InMemoryStorage> store = {});
    // The scripted mediator keeps the screens it showed from, which keep the services: let them go.
    ~ScreenWorld();
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    // The services as a screen takes them.
    ScreenServices services();

    // The longest time between two frames while the clock moves on.
    static constexpr double frameStep = 0.05;

    // Moves the clock on frame by frame, letting the ad network's thread deliver what it posted on the way.
    void advance(double seconds);
    // A finger's tap on the middle of the view, through the window's hit testing.
    void tap(const ui::View& view);
    // The middle of the view on screen.
    static ui::Point centre(const ui::View& view);

    // The player's keys now.
    std::int64_t keys() const { return appSettings->settings().keys; }
    void setKeys(std::int64_t keys);
    // The plain events tracked so far, as "Name Parameter=Value ..." lines.
    std::vector<std::string> eventLines() const;
    // How many plain events of that name were tracked.
    std::size_t count(const std::string& eventName) const;

    // Scripted network only: the pending request's video loads and comes on screen.
    void showVideo();
    // Scripted network only: makes the pending video request end with the result, as the mediator's
    // reports would (a load that fails, a video closed early, one watched to its end...).
    void endVideo(RewardedVideoProvider::Result result);
    // Simulated network only: the video's screen while it is up.
    std::shared_ptr<ui::ViewController> videoScreen() const;
    // Simulated network only: taps the video screen's close button.
    void closeVideo();

    platform::ScopedDevice deviceScope;
    ui::testing::TestScreen screen;
    std::shared_ptr<InMemoryStorage> storage;
    std::shared_ptr<AppSettingsService> appSettings;
    std::shared_ptr<SettableRemoteSettings> remote = std::make_shared<SettableRemoteSettings>();
    std::shared_ptr<LevelsService> levels;
    std::shared_ptr<SettableReachability> reachability = std::make_shared<SettableReachability>();
    std::shared_ptr<HistoryAnalytics> analytics;
    std::shared_ptr<RecordingSoundService> sounds = std::make_shared<RecordingSoundService>();
    std::shared_ptr<platform::SeededRandom> random = std::make_shared<platform::SeededRandom>(7);
    bool skipRewardedVideo = false;

    // The scripted network (empty for the simulated one).
    std::shared_ptr<ScriptedAdsMediator> mediator;
    // The simulated network (empty for the scripted one).
    sdk::AdNetworkSimulation simulation{.fillRate = 1, .loadLatency = 2, .rewardedVideoLength = 15};
    std::shared_ptr<sdk::AdNetworkModalPresenter> presenter;
    std::shared_ptr<sdk::AdNetwork> network;
    std::shared_ptr<AdsService> ads;

private:
    // Waits for the network's thread and runs what was posted (an animation's completion, a report),
    // with the frame it asks for, at the time it was posted.
    void deliver();
};

} // namespace pellwyn::testing
