#include "Ads/GamePlacements.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Sources/Services/Settings/CloudRemoteSettingsService.hpp"
#include "Tests/Support/Platform/SteppedClock.hpp"
#include "Tests/Support/Platform/TestViewController.hpp"
#include "Tests/Support/Services/FakeAppPlatform.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace pellwyn;
using Result = RewardedVideoProvider::Result;

namespace {

// A started world over fakes whose player agreed to data sharing (unless told otherwise), so the
// advertising layer runs and analytics reaches its SDK.
struct Fixture {
    explicit Fixture(ConsentStatus stored = ConsentStatus::agreed) {
        AppSettings settings;
        settings.consentStatus = stored;
        fake.storage->setValueForKey(platform::Value(toJSONData(settings)),
                                     AppSettingsService::defaultDomain);
        world = std::make_unique<AppWorld>(fake.pieces());
        world->start();
        world->thirdParty->start();
        fake.loop->runUntilIdle();
    }

    // Asks for a video and records the volume the sounds had when the answer came.
    void request(const RewardedVideoPlacement& placement) {
        result.reset();
        ASSERT_TRUE(world->ads->showRewardedVideo(placement, screen, [this](Result outcome) {
            result = outcome;
            volumeAtResult = world->sounds->volume();
        }));
    }

    // Lets the clock run, stopping at every timer so that what the network's thread reports reaches the
    // main queue at the time it was made (a jump past the presentation timeout would otherwise end a video
    // before its report of being on screen is taken).
    void advance(double seconds) {
        platform::testing::advanceInSteps(
            *fake.loop, seconds, [this](double step) { fake.loop->advance(step); }, [this] { deliver(); });
    }
    void deliver() {
        do {
            fake.adNetwork->waitUntilDelivered();
            fake.loop->runUntilIdle();
        } while (fake.loop->hasPostedWork());
    }

    std::vector<std::string> videoEvents() const {
        std::vector<std::string> found;
        for (const auto& event : fake.analyticsSdk->events) {
            if (event.name == "Rewarded_Video") {
                found.push_back(event.parameters.at("Placement") + " " + event.parameters.at("Result"));
            }
        }
        return found;
    }

    pellwyn::testing::FakeAppPlatform fake;
    std::unique_ptr<AppWorld> world;
    std::shared_ptr<ui::ViewController> screen = platform::testing::makeTestViewController();
    std::optional<Result> result;
    float volumeAtResult = -1;
};

} // namespace

TEST(AppWorldAds, AgreementStartsTheAdSdkForEveryKindAndCachesInterstitialsByThemselves) {
    Fixture f;
    EXPECT_TRUE(f.world->ads->isEnabled());
    EXPECT_TRUE(f.fake.adNetwork->isInitialized(sdk::AdNetworkAdType::banner |
                                                sdk::AdNetworkAdType::interstitial |
                                                sdk::AdNetworkAdType::rewardedVideo));
    EXPECT_FALSE(f.fake.adNetwork->isTesting()) << "the testing tweak is off outside debug tweaking";
    f.advance(1);
    EXPECT_TRUE(f.fake.adNetwork->isReady(sdk::AdNetworkAdType::interstitial));
    EXPECT_FALSE(f.fake.adNetwork->isReady(sdk::AdNetworkAdType::rewardedVideo));
}

// Before any agreement the layer is switched on but the SDK is untouched, so a video that must load can
// only time out; the first agreement starts the SDK, once.
TEST(AppWorldAds, TheFirstAgreementStartsTheAdSdk) {
    Fixture f(ConsentStatus::disagreed);
    EXPECT_TRUE(f.world->ads->isEnabled());
    EXPECT_FALSE(f.fake.adNetwork->isInitialized(sdk::AdNetworkAdType::rewardedVideo));
    f.request(GamePlacements::levelSkip());
    f.advance(15);
    EXPECT_EQ(f.result, Result::timeout);

    for (auto status : {ConsentStatus::agreed, ConsentStatus::disagreed, ConsentStatus::agreed}) {
        f.world->consent->setStatus(status);
        f.advance(0);
        EXPECT_TRUE(f.world->ads->isEnabled());
        EXPECT_TRUE(f.fake.adNetwork->isInitialized(sdk::AdNetworkAdType::rewardedVideo));
    }
    f.request(GamePlacements::keys());
    f.advance(1);
    EXPECT_TRUE(f.fake.adPresenter->onScreen());
}

TEST(AppWorldAds, AWatchedVideoSilencesTheGameUntilItEndsAndIsLogged) {
    Fixture f;
    f.request(GamePlacements::keysMultiplier());
    EXPECT_EQ(f.world->sounds->volume(), 0.0f);
    f.advance(1);
    ASSERT_TRUE(f.fake.adPresenter->onScreen());
    EXPECT_EQ(f.world->sounds->volume(), 0.0f);
    f.advance(15);
    EXPECT_EQ(f.result, Result::watched);
    EXPECT_EQ(f.volumeAtResult, 1.0f) << "the sound is back before the caller hears";
    EXPECT_EQ(f.videoEvents(), std::vector<std::string>{"keys_multiplier Watched"});
    EXPECT_TRUE(f.world->ads->interstitial()->timer().onCooldown());
}

TEST(AppWorldAds, ALoadFailureIsExplainedByTheConnection) {
    for (bool online : {true, false}) {
        Fixture f;
        f.fake.adSimulation.fillRate = 0;
        f.fake.routes->answer = online;
        f.request(GamePlacements::levelSkip());
        f.advance(1);
        EXPECT_EQ(f.result, Result::failedToLoad);
        EXPECT_EQ(f.videoEvents(),
                  std::vector<std::string>{online ? "level_skip No_Fill" : "level_skip No_Internet"});
    }
}

TEST(AppWorldAds, TheInterstitialCooldownFollowsTheRemoteSettings) {
    Fixture f;
    f.fake.remoteConfig->serverValues = {{"interstitial_cooldown", "5"}};
    f.fake.loop->notifications().post(platform::AppNotification::didBecomeActive);
    f.advance(0);
    ASSERT_EQ(f.world->settings.remote->settings().interstitialCooldown, 5.0);
    f.world->ads->interstitial()->startCooldown();
    f.advance(5);
    EXPECT_FALSE(f.world->ads->interstitial()->timer().onCooldown());
}

TEST(AppWorldAds, AVideoIsNotShownWhileTheApplicationIsInTheBackground) {
    Fixture f;
    f.request(GamePlacements::keys());
    f.fake.loop->notifications().post(platform::AppNotification::willResignActive);
    f.fake.loop->notifications().post(platform::AppNotification::didEnterBackground);
    f.advance(1);
    EXPECT_EQ(f.result, Result::failedToPresent);
    EXPECT_EQ(f.fake.adPresenter->onScreen(), nullptr);
    EXPECT_EQ(f.world->sounds->volume(), 1.0f);
}

// The network answers too late for any of the game's requests: each ends at its own allowed time, with
// the sound back and the timeout logged even though the connection is down.
TEST(AppWorldAds, EachGameRequestWaitsItsOwnTimeForAVideo) {
    for (const auto& [placement, seconds] :
         std::vector<std::pair<RewardedVideoPlacement, double>>{{GamePlacements::levelSkip(), 15},
                                                                {GamePlacements::keys(), 20},
                                                                {GamePlacements::keysMultiplier(), 20}}) {
        Fixture f;
        f.fake.adSimulation.loadLatency = 60;
        f.fake.routes->answer = false;
        f.request(placement);
        f.advance(seconds - 0.5);
        EXPECT_FALSE(f.result) << placement.name;
        f.advance(0.5);
        EXPECT_EQ(f.result, Result::timeout) << placement.name;
        EXPECT_EQ(f.volumeAtResult, 1.0f);
        EXPECT_EQ(f.videoEvents(), std::vector<std::string>{placement.name + " Timeout"});
    }
}

// Every video request starts the interstitial cooldown; twenty of them in one stay in front use up the
// interstitials until the application goes to the background.
TEST(AppWorldAds, TwentyVideoRequestsUseUpTheInterstitialsUntilTheBackground) {
    Fixture f;
    // No video ever loads, so each request is still waiting when it is cancelled.
    f.fake.adSimulation.fillRate = 0;
    auto interstitial = f.world->ads->interstitial();
    for (int request = 0; request < 20; ++request) {
        f.request(GamePlacements::keys());
        ASSERT_TRUE(f.world->ads->rewardedVideo()->cancel());
        ASSERT_TRUE(interstitial->timer().onCooldown());
        f.advance(f.world->settings.remote->settings().interstitialCooldown);
    }
    EXPECT_FALSE(interstitial->timer().onCooldown());
    EXPECT_FALSE(interstitial->canShow());
    f.fake.loop->notifications().post(platform::AppNotification::willResignActive);
    f.fake.loop->notifications().post(platform::AppNotification::didEnterBackground);
    EXPECT_TRUE(interstitial->canShow());
}

// A report the network has handed over but the main queue has not run yet must not keep the advertising
// layer, the network or the run loop alive once everybody else has let go of them.
TEST(AppWorldAds, NothingOutlivesTheWorldAndPlatformWhileAReportWaitsOnTheMainQueue) {
    std::weak_ptr<platform::RunLoop> loop;
    std::weak_ptr<sdk::AdNetwork> network;
    std::weak_ptr<AdsMediator> mediator;
    std::weak_ptr<RewardedVideoProvider> provider;
    std::weak_ptr<sdk::AdNetworkPlayback> playback;
    {
        Fixture f;
        f.request(GamePlacements::keys());
        f.advance(1);
        ASSERT_TRUE(f.fake.adPresenter->onScreen());
        loop = f.fake.loop;
        network = f.fake.adNetwork;
        mediator = f.world->ads->mediator();
        provider = f.world->ads->rewardedVideo();
        playback = f.fake.adPresenter->onScreen();
        // The player closes the video; its reports reach the main queue, which does not run them.
        f.fake.adPresenter->onScreen()->close();
        f.fake.adNetwork->waitUntilDelivered();
        ASSERT_TRUE(f.fake.loop->hasPostedWork());
    }
    EXPECT_TRUE(provider.expired());
    EXPECT_TRUE(mediator.expired());
    EXPECT_TRUE(network.expired());
    EXPECT_TRUE(playback.expired());
    EXPECT_TRUE(loop.expired());
}
