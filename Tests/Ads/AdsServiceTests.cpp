/*
 * Tests what the ads service adds around its providers: silencing the game, restoring the sound,
 * tracking results, starting cooldowns and preloading interstitials. Harness puts the service over
 * a scripted mediator and a manual loop, so no ad event happens until a test calls the mediator's
 * delegate and no time passes until it advances the loop. Volume changes, completions and events
 * go into one log, and most checks compare that log as a whole, because the order of the entries
 * matters as much as their presence.
 */
#include "Ads/AdsService.hpp"
#include "Ads/MockAdsMediator.hpp"
#include "Tests/Support/Platform/TestViewController.hpp"
#include "Tests/Support/Services/ScriptedAdsMediator.hpp"
#include "Tests/Support/Services/TestAdsConfig.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using Result = RewardedVideoProvider::Result;
using testing::ScriptedAdsMediator;
using testing::TestAdsConfig;

// The 20 is the wait in seconds: the timeout case advances the loop by just that much.
const RewardedVideoPlacement keys{"keys", 20};

// A service over a scripted mediator; the volume, the caller's completions and the tracked events all go
// into one log, so their order shows.
struct Harness {
    // A manual loop stands still until advance() is called, so cooldowns and timeouts can be
    // checked to the second.
    std::shared_ptr<platform::RunLoop> loop = platform::RunLoop::makeManual();
    std::shared_ptr<TestAdsConfig> config = std::make_shared<TestAdsConfig>();
    std::shared_ptr<ScriptedAdsMediator> mediator = std::make_shared<ScriptedAdsMediator>();
    bool unreachable = false;
    int reachabilityReads = 0;
    std::vector<std::string> log;
    // The callbacks hold `this` and write to members declared above, so the harness must stay
    // where it was made and those members must stay above the service.
    std::shared_ptr<AdsService> service = AdsService::make(
        config, mediator, AdsRuntime{loop, {}, [](const std::string&) {}},
        AdsService::GameServices{
            .setVolume =
                [this](float volume) { log.push_back("volume " + std::to_string(int(volume * 100))); },
            .track =
                [this](const AnalyticsEvent& event) {
                    // A failed ASSERT returns from this lambda alone: the test goes on, but the
                    // null event is not read below.
                    ASSERT_TRUE(event.asPlain());
                    EXPECT_FALSE(event.isUnique());
                    // Gives one line per event, such as "Rewarded Video Placement=keys
                    // Result=Watched".
                    std::string line = event.asPlain()->name;
                    for (const auto& [key, value] : event.asPlain()->params) {
                        line += " " + key + "=" + value;
                    }
                    log.push_back(line);
                },
            .isUnreachable =
                [this] {
                    // Counted so that a test can show that a result was reported without asking
                    // about the connection.
                    ++reachabilityReads;
                    return unreachable;
                },
        });
    std::shared_ptr<ui::ViewController> screen = platform::testing::makeTestViewController();

    // With false, the service is enabled but its SDK is not initialised and its providers are not
    // bound.
    Harness(bool start = true) {
        service->setEnabled(true);
        if (start) {
            service->start();
        }
    }

    bool show(const RewardedVideoPlacement& placement = keys) {
        return service->showRewardedVideo(placement, screen, [this](Result result) {
            // The screen is passed from the harness's own pointer, so a test can drop it with
            // reset() while the request waits.
            log.push_back("completion " + RewardedVideoProvider::toString(result));
        });
    }
};

TEST(AdsService, ANewServiceIsDisabledAndTheSwitchReachesEveryProvider) {
    auto service =
        AdsService::make(std::make_shared<TestAdsConfig>(), std::make_shared<ScriptedAdsMediator>());
    EXPECT_FALSE(service->isEnabled());
    // On first and then off, so that the second pass proves the switch also turns each provider
    // off again.
    for (bool enabled : {true, false}) {
        service->setEnabled(enabled);
        EXPECT_EQ(service->isEnabled(), enabled);
        EXPECT_EQ(service->interstitial()->isEnabled(), enabled);
        EXPECT_EQ(service->rewardedVideo()->isEnabled(), enabled);
        EXPECT_EQ(service->banner().isEnabled(), enabled);
    }
}

TEST(AdsService, StartInitialisesTheSdkAndBindsTheProviders) {
    Harness h(false);
    EXPECT_TRUE(h.mediator->calls.empty());
    h.service->start();
    EXPECT_EQ(h.mediator->calls, std::vector<std::string>{"initialize"});
    // Each provider is its own delegate; lock() gives the provider itself while it is alive.
    EXPECT_EQ(h.mediator->rewardedVideoDelegate().lock(), h.service->rewardedVideo());
    EXPECT_EQ(h.mediator->interstitialDelegate().lock(), h.service->interstitial());
    EXPECT_TRUE(h.service->isEnabled());
}

TEST(AdsService, EnteringTheBackgroundEndsTheCooldownAndClearsTheCount) {
    Harness h;
    // Two starts 60 s apart bring the count to 2, and the second cooldown has only just begun when
    // the background notice arrives. Both the running cooldown and the count must be cleared.
    h.service->interstitial()->startCooldown();
    h.loop->advance(60);
    h.service->interstitial()->startCooldown();
    ASSERT_EQ(h.service->interstitial()->timer().cooldowns(), 2);
    h.loop->notifications().post(platform::AppNotification::didEnterBackground);
    EXPECT_FALSE(h.service->interstitial()->timer().onCooldown());
    EXPECT_EQ(h.service->interstitial()->timer().cooldowns(), 0);
}

// start() is what makes the service follow the background notice; without it the cooldown keeps
// running.
TEST(AdsService, BeforeTheStartTheBackgroundChangesNothing) {
    Harness h(false);
    h.service->interstitial()->startCooldown();
    h.loop->notifications().post(platform::AppNotification::didEnterBackground);
    EXPECT_TRUE(h.service->interstitial()->timer().onCooldown());
}

TEST(AdsService, AWatchedVideoSilencesTheGameRestoresItBeforeTheCallerHearsAndIsLogged) {
    Harness h;
    EXPECT_TRUE(h.show());
    // Loading adds nothing to the log, since the sound went off with the request.
    h.mediator->rewarded().didLoad();
    EXPECT_EQ(h.log, std::vector<std::string>{"volume 0"});
    // Finishing is what makes the result "watched". Dismissal without it gives "closed", as the
    // Closed case below shows.
    h.mediator->rewarded().didFinish();
    h.mediator->rewarded().willDismiss();
    EXPECT_EQ(h.log, (std::vector<std::string>{"volume 0", "volume 100", "completion watched",
                                               "Rewarded Video Placement=keys Result=Watched"}));
    EXPECT_TRUE(h.service->interstitial()->timer().onCooldown());
    // A watched video needs no reason for failure, so the connection is not looked up.
    EXPECT_EQ(h.reachabilityReads, 0);
}

struct OutcomeCase {
    std::string name;
    // How the scripted mediator ends the request.
    std::function<void(Harness&)> end;
    // What the harness answers when the service asks whether the network is unreachable.
    bool unreachable;
    std::string completion;
    std::string resultText;
    // How the scripted mediator stands before the request.
    std::function<void(Harness&)> prepare = [](Harness&) {};
};

void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsServiceOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(AdsServiceOutcomes, EveryOutcomeRestoresTheSoundStartsACooldownAndIsLoggedOnce) {
    const auto& c = GetParam();
    Harness h;
    h.unreachable = c.unreachable;
    // Has to come before the request, because a video that is already loaded is shown as soon as
    // it is asked for.
    c.prepare(h);
    ASSERT_TRUE(h.show());
    c.end(h);
    // Runs past the placement's 20 s wait, so a timeout left behind by a request that has already
    // ended would add lines to the log.
    h.loop->advance(60);
    EXPECT_EQ(h.log, (std::vector<std::string>{"volume 0", "volume 100", "completion " + c.completion,
                                               "Rewarded Video Placement=keys Result=" + c.resultText}));
    // One start for each outcome, including those in which no video was seen.
    EXPECT_EQ(h.service->interstitial()->timer().cooldowns(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    AdsService, AdsServiceOutcomes,
    ::testing::Values(
        OutcomeCase{
            "Closed",
            [](Harness& h) { h.mediator->rewarded().didLoad(), h.mediator->rewarded().willDismiss(); }, false,
            "closed", "Closed"},
        OutcomeCase{"Cancelled", [](Harness& h) { h.service->rewardedVideo()->cancel(); }, false, "cancelled",
                    "Cancelled"},
        // A timeout stays a timeout without a connection; only a load failure says "No Internet".
        OutcomeCase{"TimeoutOffline", [](Harness& h) { h.loop->advance(20); }, true, "timeout", "Timeout"},
        OutcomeCase{"NoInternet", [](Harness& h) { h.mediator->rewarded().didFailToLoad(); }, true,
                    "failedToLoad", "No Internet"},
        OutcomeCase{"NoFill", [](Harness& h) { h.mediator->rewarded().didFailToLoad(); }, false,
                    "failedToLoad", "No Fill"},
        OutcomeCase{"FailedToPresent",
                    [](Harness& h) {
                        h.mediator->rewarded().didLoad();
                        h.mediator->rewarded().didFailToPresent();
                    },
                    false, "failedToPresent", "Failed To Present"},
        // Nothing follows a show the SDK declines; the request still ends, and the sound comes back.
        OutcomeCase{"DeclinedShow", [](Harness&) {}, false, "failedToPresent", "Failed To Present",
                    [](Harness& h) {
                        // The video counts as loaded, so the request goes straight to the show,
                        // which the mediator turns down. That alone must finish the request, and
                        // so the step that normally ends it is empty.
                        h.mediator->rewardedVideoReady = true;
                        h.mediator->acceptsShow = false;
                    }},
        OutcomeCase{"ScreenGoneBeforeTheVideoLoaded",
                    [](Harness& h) {
                        // This was the test's own reference to the screen. The request does not
                        // keep the screen alive, so when the video loads there is nothing to
                        // present it on.
                        h.screen.reset();
                        h.mediator->rewarded().didLoad();
                    },
                    false, "failedToPresent", "Failed To Present"}),
    [](const auto& info) { return info.param.name; });

TEST(AdsService, ResultTexts) {
    struct Case {
        Result result;
        bool unreachable;
        std::string text;
    };
    // The connection matters only for a failed load: "Watched" and "Timeout" stay the same with no
    // connection, while failedToLoad turns from "No Fill" into "No Internet".
    for (const auto& c :
         {Case{Result::watched, true, "Watched"}, Case{Result::closed, false, "Closed"},
          Case{Result::cancelled, false, "Cancelled"}, Case{Result::timeout, true, "Timeout"},
          Case{Result::failedToLoad, true, "No Internet"}, Case{Result::failedToLoad, false, "No Fill"},
          Case{Result::failedToPresent, false, "Failed To Present"}}) {
        EXPECT_EQ(AdsService::resultText(c.result, c.unreachable), c.text);
    }
    using Interstitial = InterstitialProvider::Result;
    // Interstitials have a result type and an overload of their own, but use the same words.
    EXPECT_EQ(AdsService::resultText(Interstitial::watched, false), "Watched");
    EXPECT_EQ(AdsService::resultText(Interstitial::cancelled, false), "Cancelled");
    EXPECT_EQ(AdsService::resultText(Interstitial::timeout, true), "Timeout");
    EXPECT_EQ(AdsService::resultText(Interstitial::failedToLoad, true), "No Internet");
    EXPECT_EQ(AdsService::resultText(Interstitial::failedToLoad, false), "No Fill");
}

TEST(AdsService, EventsNameThePlacementAndTheResult) {
    // The parameter names are part of what is tracked, so renaming one changes the event.
    EXPECT_EQ(rewardedVideoResult("level_skip", "No Fill"),
              AnalyticsEvent::plain("Rewarded Video", {{"Placement", "level_skip"}, {"Result", "No Fill"}}));
    EXPECT_EQ(interstitialResult("level_finish", "Watched"),
              AnalyticsEvent::plain("Interstitial", {{"Placement", "level_finish"}, {"Result", "Watched"}}));
}

TEST(AdsService, ARequestWhileSomethingIsOnScreenIsRefusedWithoutTouchingTheSound) {
    Harness h;
    // With a video ready, the first request is on screen at once and the second is refused instead
    // of replacing it.
    h.mediator->rewardedVideoReady = true;
    ASSERT_TRUE(h.show());
    h.log.clear();
    EXPECT_FALSE(h.show());
    h.mediator->rewarded().willDismiss();
    h.log.clear();

    // The interstitial is put on screen straight through its delegate, with no request behind it.
    // A video is refused all the same, and the empty log shows that the sound was not switched off
    // and on again.
    h.mediator->interstitial().willPresent();
    EXPECT_FALSE(h.show());
    EXPECT_TRUE(h.log.empty());
}

// The first request's sound comes back as it ends, before the second one silences the game again.
TEST(AdsService, ASecondRequestWhileTheFirstWaitsEndsTheFirstAndKeepsTheSoundOff) {
    Harness h;
    ASSERT_TRUE(h.show(keys));
    // Nothing has loaded yet, so the first request is still waiting and can be replaced; one
    // already on screen would make this return false.
    ASSERT_TRUE(h.show({"level_skip", 15}));
    EXPECT_EQ(h.log,
              (std::vector<std::string>{"volume 0", "volume 100", "completion cancelled",
                                        "Rewarded Video Placement=keys Result=Cancelled", "volume 0"}));
    h.log.clear();
    // The load now belongs to the second request. No new "volume 0" follows, because the game has
    // been silent since that request was made.
    h.mediator->rewarded().didLoad();
    h.mediator->rewarded().didFinish();
    h.mediator->rewarded().willDismiss();
    EXPECT_EQ(h.log, (std::vector<std::string>{"volume 100", "completion watched",
                                               "Rewarded Video Placement=level_skip Result=Watched"}));
}

// The first request's completion asks for another video while a third request is being made: the third
// ends the one made in the completion, whose sound comes back, and then silences the game again.
TEST(AdsService, ARequestMadeInACancelledCompletionEndsAndTheNewestKeepsTheSoundOff) {
    Harness h;
    bool asked = false;
    // This completion makes a request of its own while the next one is still inside
    // showRewardedVideo().
    ASSERT_TRUE(h.service->showRewardedVideo(keys, h.screen, [&](Result result) {
        h.log.push_back("completion " + RewardedVideoProvider::toString(result));
        asked = h.show({"level_skip", 15});
    }));
    ASSERT_TRUE(h.show(keys));
    EXPECT_TRUE(asked);
    // The nested request's "volume 0" comes before the keys event because an event is tracked
    // after the completion returns. The third request then silences the game, ends the nested one,
    // which brings the sound back, and silences it again, so the last entry is "volume 0".
    EXPECT_EQ(h.log,
              (std::vector<std::string>{"volume 0", "volume 100", "completion cancelled", "volume 0",
                                        "Rewarded Video Placement=keys Result=Cancelled", "volume 0",
                                        "volume 100", "completion cancelled",
                                        "Rewarded Video Placement=level_skip Result=Cancelled", "volume 0"}));
}

TEST(AdsService, TheSourceScreenIsAPlainOneUnlessTheGamesOwnIsThere) {
    Harness h;
    // Before the game sets a screen, the service offers a plain controller that it holds itself,
    // so this is never null.
    const auto plain = h.service->sourceViewController();
    ASSERT_TRUE(plain);
    h.service->setSourceViewController(h.screen);
    EXPECT_EQ(h.service->sourceViewController(), h.screen);
    // Drops the last strong reference. The service must then fall back to the very same plain
    // controller, not a new one.
    h.screen.reset();
    EXPECT_EQ(h.service->sourceViewController(), plain) << "the service keeps no screen alive";
}

TEST(AdsService, ARefusedRequestGivesTheSoundBack) {
    Harness h;
    // The refusal comes after the sound has been switched off, so the log shows it going off and
    // back on. There is no completion and no event, even after 60 s.
    h.service->setEnabled(false);
    EXPECT_FALSE(h.show());
    h.loop->advance(60);
    EXPECT_EQ(h.log, (std::vector<std::string>{"volume 0", "volume 100"}));
}

// Enabled but not started: no callback reaches the provider, so a video that must load times out.
TEST(AdsService, BeforeTheStartAWaitingRequestTimesOut) {
    Harness h(false);
    // The request is taken although the service was not started. This placement waits 15 s, so 60
    // s are more than enough for the timeout.
    ASSERT_TRUE(h.show({"level_skip", 15}));
    h.loop->advance(60);
    EXPECT_EQ(h.log.back(), "Rewarded Video Placement=level_skip Result=Timeout");
}

TEST(AdsService, TheCooldownFollowsTheConfigurationAtItsNextStart) {
    Harness h;
    h.config->cooldownSeconds = 30;
    h.show();
    // Cancelling ends the request, and each ended video starts a cooldown with the length
    // configured at that moment, here 30 s.
    h.service->rewardedVideo()->cancel();
    h.config->cooldownSeconds = 90;
    // The running cooldown keeps its length.
    h.loop->advance(30);
    EXPECT_FALSE(h.service->interstitial()->timer().onCooldown());
    // The second cooldown reads the new length of 90 s: it is still running after 89 s and over
    // one second later.
    h.show();
    h.service->rewardedVideo()->cancel();
    h.loop->advance(89);
    EXPECT_TRUE(h.service->interstitial()->timer().onCooldown());
    h.loop->advance(1);
    EXPECT_FALSE(h.service->interstitial()->timer().onCooldown());
}

TEST(AdsService, AnInterstitialIsLoggedAndTheNextOnePreloaded) {
    Harness h;
    h.unreachable = true;
    h.service->showInterstitial({"level_finish", 10, true}, h.screen);
    h.mediator->interstitial().didFailToLoad();
    // The log has no volume entries: unlike a rewarded video, an interstitial leaves the game's
    // sound alone.
    EXPECT_EQ(h.log, std::vector<std::string>{"Interstitial Placement=level_finish Result=No Internet"});
    // The first cache call is the request's own load; the second is the preload made once the
    // request has ended.
    EXPECT_EQ(h.mediator->calls, (std::vector<std::string>{"initialize", "cacheInterstitial level_finish",
                                                           "cacheInterstitial level_finish"}));

    // Nothing is asked while a video is on screen.
    h.mediator->rewardedVideoReady = true;
    h.show();
    h.log.clear();
    h.service->showInterstitial({"level_finish", 10, true}, h.screen);
    EXPECT_TRUE(h.log.empty());
    // Three calls from before and one for the video. The interstitial asked for meanwhile reached
    // neither the mediator nor the log.
    EXPECT_EQ(h.mediator->calls.size(), 4u);
}

TEST(AdsService, OverTheMockMediatorAVideoEndsClosedAndAnInterstitialWatched) {
    auto loop = platform::RunLoop::makeManual();
    std::vector<std::string> tracked;
    // The volume and connection callbacks are left empty, and the service has to work without
    // them.
    auto service = AdsService::make(
        std::make_shared<TestAdsConfig>(), std::make_shared<MockAdsMediator>(), AdsRuntime{loop, {}, {}},
        {.setVolume = {},
         .track =
             [&](const AnalyticsEvent& event) {
                 tracked.push_back(event.asPlain()->name + " " + event.asPlain()->params.at("Result"));
             },
         .isUnreachable = {}});
    service->setEnabled(true);
    service->start();
    auto screen = platform::testing::makeTestViewController();
    service->showInterstitial({"level_finish", 10, true}, screen);
    // The loop is never advanced in this test: the mock ends the interstitial during the call, so
    // the cooldown is already running here.
    EXPECT_TRUE(service->interstitial()->timer().onCooldown());
    // The interstitial's cooldown does not hold back a rewarded video, and an empty completion is
    // accepted.
    EXPECT_TRUE(service->showRewardedVideo(keys, screen, {}));
    EXPECT_EQ(tracked, (std::vector<std::string>{"Interstitial Watched", "Rewarded Video Closed"}));
}

} // namespace
} // namespace pellwyn
