/*
 * Runs InterstitialProvider through whole requests on a manual clock. A shared harness wires
 * config, mediator, run loop and log output together and writes each result as a numbered,
 * time-stamped line. The tests cover whether a request is accepted, how it ends, and the cooldown
 * that a dismissal starts, which in turn blocks and counts later requests. With the scripted
 * mediator a test fires the delegate callbacks by hand, while the mock mediator carries an
 * interstitial through by itself.
 */
#include "Ads/InterstitialProvider.hpp"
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

using Result = InterstitialProvider::Result;
using testing::ScriptedAdsMediator;
using testing::TestAdsConfig;

// 10 is the number of seconds a request may wait to be presented, as the "timeout @10" results
// below show. The last field enables the placement; show refuses one where it is false.
const InterstitialPlacement levelFinish{"level_finish", 10, true};

// Declaration order matters: the provider's initializer uses loop, config and mediator, and its
// log callback writes to printed, so these come first. The callback holds this, so a harness must
// stay where it was built.
template <typename Mediator>
struct Harness {
    std::shared_ptr<platform::RunLoop> loop = platform::RunLoop::makeManual();
    std::shared_ptr<TestAdsConfig> config = std::make_shared<TestAdsConfig>();
    std::shared_ptr<Mediator> mediator = std::make_shared<Mediator>();
    std::vector<std::string> printed;
    std::shared_ptr<InterstitialProvider> provider = InterstitialProvider::make(
        config, mediator, AdsRuntime{loop, {}, [this](const std::string& line) { printed.push_back(line); }});
    std::shared_ptr<ui::ViewController> screen = platform::testing::makeTestViewController();
    std::vector<std::string> outcomes;
    int requests = 0;

    Harness() {
        config->verboseLog = true;
        provider->setEnabled(true);
        provider->bindDelegate();
    }

    // Returns whether the provider accepted the request. Even a refused request uses up a number,
    // and the completion keeps its own copy, so a late result still carries the right one: "#0
    // cancelled @1" is the first request, ended at 1 s.
    bool show(const InterstitialPlacement& placement = levelFinish) {
        const int request = requests++;
        return provider->show(placement, screen, [this, request](Result result) {
            std::ostringstream line;
            line << "#" << request << " " << InterstitialProvider::toString(result) << " @" << loop->now();
            outcomes.push_back(line.str());
        });
    }
};

struct CanShowCase {
    std::string name;
    bool enabled = true;
    bool verbose = true;
    // Cooldowns started and ended, then whether one is running, then whether an interstitial is on screen.
    int endedCooldowns = 0;
    bool cooling = false;
    bool presented = false;
    bool expected = true;
    std::vector<std::string> printed;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const CanShowCase& c, std::ostream* out) {
    *out << c.name;
}

class InterstitialCanShow : public ::testing::TestWithParam<CanShowCase> {};

TEST_P(InterstitialCanShow, TheFirstFailingTestDecidesAndExplainsItself) {
    const auto& c = GetParam();
    Harness<ScriptedAdsMediator> h;
    h.config->maxInterstitials = 3;
    h.config->verboseLog = c.verbose;
    // Each cooldown has to run out before the next one starts, because a start during a running
    // cooldown is not counted.
    for (int i = 0; i < c.endedCooldowns; ++i) {
        h.provider->startCooldown();
        h.loop->advance(h.config->cooldownSeconds);
    }
    // The running cooldown counts as well: 2 ended plus this 1 reach the limit of 3, so
    // CountReachedBeforeCooldown reports the count and not the cooldown.
    if (c.cooling) {
        h.provider->startCooldown();
    }
    if (c.presented) {
        h.mediator->interstitial().willPresent();
    }
    h.provider->setEnabled(c.enabled);
    // Drops what the set-up printed, such as the line for willPresent, so that just canShow's own
    // reason is compared.
    h.printed.clear();
    EXPECT_EQ(h.provider->canShow(), c.expected);
    EXPECT_EQ(h.printed, c.printed);
}

// The checks run in a fixed order: enabled, count, cooldown, already presented. Several cases make
// more than one of them fail, which pins that order; OnCooldown, for instance, is also presented,
// yet just the cooldown is printed. A disabled provider gives no reason even with verbose on.
INSTANTIATE_TEST_SUITE_P(
    InterstitialProvider, InterstitialCanShow,
    ::testing::Values(
        CanShowCase{"Free", true, true, 0, false, false, true, {}},
        CanShowCase{"DisabledSaysNothing", false, true, 3, true, true, false, {}},
        CanShowCase{"CountReached", true, true, 3, false, false, false, {"max interstitials count reached"}},
        CanShowCase{"CountReachedBeforeCooldown",
                    true,
                    true,
                    2,
                    true,
                    true,
                    false,
                    {"max interstitials count reached"}},
        CanShowCase{"OnCooldown", true, true, 1, true, true, false, {"interstitial is on cooldown"}},
        CanShowCase{"OnCooldownQuietly", true, false, 0, true, false, false, {}},
        CanShowCase{
            "AlreadyPresented", true, true, 2, false, true, false, {"interstitial is already presented"}}),
    [](const auto& info) { return info.param.name; });

TEST(InterstitialProvider, TwentyCooldownsPerForegroundThenRefusedUntilTheCountIsReset) {
    Harness<MockAdsMediator> h;
    // Advancing by the full cooldown lets the next request through, while the count keeps growing.
    // After 20 dismissals the limit refuses the next request although no cooldown is running.
    for (int shown = 0; shown < 20; ++shown) {
        ASSERT_TRUE(h.show()) << "interstitial " << shown;
        h.loop->advance(h.config->cooldownSeconds);
    }
    EXPECT_EQ(h.outcomes.size(), 20u);
    EXPECT_FALSE(h.provider->timer().onCooldown());
    h.printed.clear();
    EXPECT_FALSE(h.show());
    EXPECT_EQ(h.printed, std::vector<std::string>{"max interstitials count reached"});

    // What moving to the background does.
    h.provider->resetCooldown();
    EXPECT_TRUE(h.show());
    // The count is 1 with no time passed, since the mock mediator dismisses the interstitial
    // within the show call.
    EXPECT_EQ(h.provider->timer().cooldowns(), 1);
}

TEST(InterstitialProvider, RequestsEndOnceWithTheirResult) {
    Harness<ScriptedAdsMediator> h;
    // A second request while the first is loading ends the first.
    EXPECT_TRUE(h.show());
    h.loop->advance(1);
    EXPECT_TRUE(h.show());
    h.mediator->interstitial().didLoad(true);
    EXPECT_EQ(h.provider->state(), InterstitialProvider::State{InterstitialProvider::Loaded{true}});
    h.mediator->interstitial().willPresent();
    // The second request's 10 s ran out at 11 s, while the interstitial was on screen. It is not
    // timed out and ends as watched at 1 + 30 = 31.
    h.loop->advance(30);
    h.mediator->interstitial().didDismiss();
    EXPECT_TRUE(h.provider->timer().onCooldown());
    EXPECT_EQ(h.outcomes, (std::vector<std::string>{"#0 cancelled @1", "#1 watched @31"}));
    EXPECT_EQ(h.mediator->calls,
              (std::vector<std::string>{"cacheInterstitial level_finish", "cacheInterstitial level_finish",
                                        "showInterstitial level_finish"}));
}

TEST(InterstitialProvider, LoadFailureAndTimeout) {
    Harness<ScriptedAdsMediator> h;
    h.show();
    h.loop->advance(2);
    h.mediator->interstitial().didFailToLoad();
    h.show();
    // This request starts at 2 s, so it times out at 2 + 10 = 12, though the clock goes on to 62.
    // It was accepted straight away because a failed load starts no cooldown.
    h.loop->advance(60);
    // A load after the timeout changes nothing.
    h.mediator->interstitial().didLoad(false);
    EXPECT_EQ(h.outcomes, (std::vector<std::string>{"#0 failedToLoad @2", "#1 timeout @12"}));
    EXPECT_EQ(h.provider->state(), InterstitialProvider::State{InterstitialProvider::Unknown{}});
}

// Whether it was ready at once or loaded later, an interstitial that cannot be presented ends its request
// with a timeout instead of leaving it waiting.
TEST(InterstitialProvider, NothingPresentedEndsWithATimeout) {
    for (bool readyAtOnce : {true, false}) {
        Harness<ScriptedAdsMediator> h;
        h.mediator->interstitialReady = readyAtOnce;
        h.mediator->acceptsShow = false;
        h.show();
        h.loop->advance(3);
        if (!readyAtOnce) {
            h.mediator->interstitial().didLoad(false);
        }
        // The limit counts from the request: a load at 3 s does not restart it, so both rounds
        // time out at 10 and not at 13.
        h.loop->advance(60);
        EXPECT_EQ(h.outcomes, std::vector<std::string>{"#0 timeout @10"}) << "ready at once " << readyAtOnce;
    }
}

TEST(InterstitialProvider, RefusedRequestsLeaveTheCompletionUncalled) {
    Harness<ScriptedAdsMediator> h;
    EXPECT_FALSE(h.show({"level_finish", 10, false}));
    h.provider->startCooldown();
    h.printed.clear();
    EXPECT_FALSE(h.show({"level_finish", 10, false}));
    // The provider's own tests run first, so their reason is printed even for a disabled placement.
    EXPECT_EQ(h.printed, std::vector<std::string>{"interstitial is on cooldown"});
    // Well past the 10 s limit, so a timer started by a refused request would have left a result
    // here.
    h.loop->advance(100);
    EXPECT_TRUE(h.outcomes.empty());
    EXPECT_TRUE(h.mediator->calls.empty());
}

TEST(InterstitialProvider, DismissalStartsACooldownEvenWithoutARequest) {
    Harness<ScriptedAdsMediator> h;
    // Changed after the provider was made, so the provider has to read the length when the
    // cooldown starts.
    h.config->cooldownSeconds = 45;
    h.mediator->interstitial().didDismiss();
    EXPECT_TRUE(h.provider->timer().onCooldown());
    EXPECT_EQ(h.provider->timer().cooldowns(), 1);
    h.loop->advance(45);
    EXPECT_FALSE(h.provider->timer().onCooldown());
}

TEST(InterstitialProvider, CancelAndPreloadWaitForTheScreenToClear) {
    Harness<ScriptedAdsMediator> h;
    h.show();
    h.mediator->interstitial().didLoad(false);
    h.mediator->interstitial().willPresent();
    EXPECT_FALSE(h.provider->cancel(Result::cancelled));
    h.provider->preload(levelFinish);
    h.mediator->interstitial().didDismiss();
    // With nothing on screen cancel returns true even though no request is left, and it adds no
    // second outcome.
    EXPECT_TRUE(h.provider->cancel(Result::timeout));
    // The dismissal has just started a cooldown; preload caches regardless, which gives the last
    // call in the list.
    h.provider->preload(levelFinish);
    EXPECT_EQ(h.outcomes, std::vector<std::string>{"#0 watched @0"});
    EXPECT_EQ(h.mediator->calls,
              (std::vector<std::string>{"cacheInterstitial level_finish", "showInterstitial level_finish",
                                        "cacheInterstitial level_finish"}));
}

TEST(InterstitialProvider, VerboseLines) {
    Harness<ScriptedAdsMediator> h;
    auto& delegate = h.mediator->interstitial();
    // No request was made, so these lines come from the callbacks alone.
    delegate.didLoad(true);
    delegate.didLoad(false);
    delegate.didFailToLoad();
    delegate.willPresent();
    delegate.didClick();
    delegate.didDismiss();
    EXPECT_EQ(h.printed, (std::vector<std::string>{"interstitial did load, is precached: true",
                                                   "interstitial did load, is precached: false",
                                                   "interstitial failed to load", "interstitial will present",
                                                   "interstitial tapped", "interstitial dismissed"}));
}

TEST(InterstitialProvider, ResultsReadAndWriteTheirCaseNames) {
    for (auto result : {Result::failedToLoad, Result::cancelled, Result::timeout, Result::watched}) {
        EXPECT_EQ(InterstitialProvider::resultFromString(InterstitialProvider::toString(result)), result);
    }
    EXPECT_EQ(InterstitialProvider::resultFromString("closed"), std::nullopt);
}

} // namespace
} // namespace pellwyn
