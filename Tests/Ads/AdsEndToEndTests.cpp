/*
 * Runs the ads service with its real mediator, network and modal screens, simulating just the ads
 * and the clock. Game wires the layers together and collects volume changes, completions and
 * tracked results in one log, so the tests can check their order. A test makes a request, moves
 * time on with advance() and then looks at the result, the log and the controller presented over
 * root. The simulated network can be changed between requests to make loads fail or come late.
 */
#include "Ads/AdsService.hpp"
#include "Ads/RemoteAdsConfig.hpp"
#include "Ads/SdkAdsMediator.hpp"
#include "Platform/Core/ApplicationState.hpp"
#include "Platform/Sdk/AdNetworkModalPresenter.hpp"
#include "Platform/UI/Button.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using Result = RewardedVideoProvider::Result;

// The whole layer as the game runs it: the service over the mediator over the simulated network, which
// shows its ads on real screens in a headless window.
struct Game {
    // Members are initialised in the order they are declared. The application monitor, the network
    // and the service take their loop from the screen, and the service also needs the network, so
    // each must stay below what it uses.
    ui::testing::TestScreen screen;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    platform::ApplicationStateMonitor application{screen.loop()->notifications()};
    // The network gets this through a callback that copies the member's present value, so a test
    // may change the fill rate or the latency after the network is made.
    sdk::AdNetworkSimulation simulation{.fillRate = 1, .loadLatency = 2, .rewardedVideoLength = 15};
    std::shared_ptr<sdk::AdNetworkModalPresenter> presenter =
        std::make_shared<sdk::AdNetworkModalPresenter>();
    std::shared_ptr<sdk::AdNetwork> network = sdk::AdNetwork::make({
        .loop = screen.loop(),
        .random = std::make_shared<platform::SeededRandom>(11),
        .simulation = [this] { return simulation; },
        .presenter = presenter,
        .log = [](const std::string&) {},
    });
    // Volumes are cut to whole numbers here: silence is logged as "volume 0" and full sound as
    // "volume 1".
    std::vector<std::string> log;
    std::shared_ptr<AdsService> ads = AdsService::make(
        std::make_shared<RemoteAdsConfig>(RemoteAdsConfig::Sources{}),
        SdkAdsMediator::make(network, "", screen.loop()),
        AdsRuntime{screen.loop(), [this] { return application.isActive(); }, [](const std::string&) {}},
        AdsService::GameServices{
            .setVolume = [this](float volume) { log.push_back("volume " + std::to_string(int(volume))); },
            .track =
                [this](const AnalyticsEvent& event) { log.push_back(event.asPlain()->params.at("Result")); },
            .isUnreachable = [] { return false; },
        });
    std::optional<Result> result;

    Game() {
        // Ads are presented over root, so it is put in the window and laid out before the service
        // starts.
        screen.window().setRootViewController(root);
        screen.layout();
        ads->setEnabled(true);
        ads->start();
    }

    bool request(const RewardedVideoPlacement& placement) {
        return ads->showRewardedVideo(placement, root, [this](Result outcome) {
            log.push_back("completion " + RewardedVideoProvider::toString(outcome));
            result = outcome;
        });
    }

    // Lets the clock run, then lets the network's thread deliver and the main queue take what it posted.
    void advance(double seconds) {
        screen.advance(seconds);
        network->waitUntilDelivered();
        // Adds no time. Without it, what the network has just posted to the main queue would wait
        // for the next call.
        screen.advance(0);
    }

    std::shared_ptr<sdk::AdNetworkAdViewController> adScreen() const {
        return presenter->screen(network->currentPlayback());
    }
};

TEST(AdsEndToEnd, AVideoLoadsPlaysOnItsScreenAndIsWatched) {
    Game game;
    ASSERT_TRUE(game.request({"keys", 20}));
    // The game goes silent as soon as the request is taken, before the video has loaded.
    EXPECT_EQ(game.log, std::vector<std::string>{"volume 0"});
    // The load takes 2 s; the half second after it lets the ad's screen come up, with the
    // countdown still at its full 15.
    game.advance(2);
    game.advance(0.5);
    auto adScreen = game.adScreen();
    ASSERT_TRUE(adScreen);
    EXPECT_EQ(game.root->presentedViewController(), adScreen);
    EXPECT_TRUE(game.ads->rewardedVideo()->isPresenting());
    EXPECT_EQ(adScreen->countdownText(), "15");

    // The video's whole length, then a second for its screen to go away.
    game.advance(15);
    game.advance(1);
    EXPECT_EQ(game.result, Result::watched);
    // The sound is back before the caller hears the result, and the event is tracked last.
    EXPECT_EQ(game.log, (std::vector<std::string>{"volume 0", "volume 1", "completion watched", "Watched"}));
    EXPECT_EQ(game.root->presentedViewController(), nullptr);
    // A rewarded video also starts the cooldown that holds back interstitials.
    EXPECT_TRUE(game.ads->interstitial()->timer().onCooldown());
}

TEST(AdsEndToEnd, ThePlayerClosesTheVideoEarly) {
    Game game;
    ASSERT_TRUE(game.request({"level_skip", 15}));
    // Loaded at 2 s, the video has played about 5 of its 15 s when the player closes it.
    game.advance(2.5);
    game.advance(5);
    auto adScreen = game.adScreen();
    ASSERT_TRUE(adScreen);
    const auto button = adScreen->closeButton()->convert(adScreen->closeButton()->bounds(), nullptr);
    // Taps the middle of the button: its origin plus half its size, after conversion out of the
    // button's own coordinates.
    game.screen.tap({button.origin.x + button.size.width / 2, button.origin.y + button.size.height / 2});
    game.advance(1);
    EXPECT_EQ(game.result, Result::closed);
    EXPECT_EQ(game.log.back(), "Closed");
    EXPECT_EQ(game.root->presentedViewController(), nullptr);
}

TEST(AdsEndToEnd, NoFillEndsTheRequestAndAWaitTooLongTimesOut) {
    Game game;
    game.simulation.fillRate = 0;
    ASSERT_TRUE(game.request({"keys", 20}));
    game.advance(2);
    EXPECT_EQ(game.result, Result::failedToLoad);
    // The harness always reports a connection, so a failed load reads "No Fill" and not "No
    // Internet".
    EXPECT_EQ(game.log.back(), "No Fill");

    game.simulation.fillRate = 1;
    // The load now needs 30 s while the placement waits 15, so the timeout comes first.
    game.simulation.loadLatency = 30;
    ASSERT_TRUE(game.request({"level_skip", 15}));
    game.advance(15);
    EXPECT_EQ(game.result, Result::timeout);
    // The load that answers after the timeout shows nothing.
    game.advance(20);
    // By now 35 s have passed since the request, 5 more than the load needs. The last log entry is
    // still the timeout, so the late answer tracked nothing.
    EXPECT_EQ(game.root->presentedViewController(), nullptr);
    EXPECT_EQ(game.log.back(), "Timeout");
}

TEST(AdsEndToEnd, AVideoThatLoadsWhileTheGameIsInTheBackgroundIsNotShown) {
    Game game;
    ASSERT_TRUE(game.request({"keys", 20}));
    // Sent after the request was taken, so it is the load's answer at 2 s that finds the game
    // inactive.
    game.screen.loop()->notifications().post(platform::AppNotification::willResignActive);
    game.screen.loop()->notifications().post(platform::AppNotification::didEnterBackground);
    game.advance(2);
    EXPECT_EQ(game.result, Result::failedToPresent);
    // Nothing was played, yet the sound silenced at the request still has to come back.
    EXPECT_EQ(game.log, (std::vector<std::string>{"volume 0", "volume 1", "completion failedToPresent",
                                                  "Failed To Present"}));
    EXPECT_EQ(game.root->presentedViewController(), nullptr);
}

} // namespace
} // namespace pellwyn
