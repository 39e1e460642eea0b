/*
 * Runs the ads mediator against a simulated ad network whose clock moves only when a test advances
 * it, first on its own and then beneath the rewarded and interstitial providers. A delegate is set
 * or a provider bound, an ad is cached or shown, and time is moved on until the network has
 * answered. The answers come back through the mediator to recording delegates, or to the result
 * callback given to a provider's show. Loads and shows depend on the mediator being initialised,
 * while flag mapping and banner size are checked without it.
 */
#include "Ads/InterstitialProvider.hpp"
#include "Ads/RewardedVideoProvider.hpp"
#include "Ads/SdkAdsMediator.hpp"
#include "Platform/Core/Device.hpp"
#include "Tests/Support/Services/SimulatedAdNetwork.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace pellwyn {
namespace {

using testing::TestAdsConfig;

// Every callback goes through record, so the two lists grow together and the thread at an index
// belongs to the event at that index.
class RecordingRewardedDelegate final : public AdsMediatorRewardedVideoDelegate {
public:
    void didLoad() override { record("didLoad"); }
    void didFailToLoad() override { record("didFailToLoad"); }
    void willDismiss() override { record("willDismiss"); }
    void didFinish() override { record("didFinish"); }
    void didFailToPresent() override { record("didFailToPresent"); }
    void didPresent() override { record("didPresent"); }
    void didClick() override { record("didClick"); }

    std::vector<std::string> events;
    // Taken inside the callback, since afterwards nothing would tell which thread had made the
    // call.
    std::vector<std::thread::id> threads;

private:
    void record(std::string event) {
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
    }
};

class RecordingInterstitialDelegate final : public AdsMediatorInterstitialDelegate {
public:
    // The flag is folded into the event's name, so one list of strings can tell a precached load
    // from a fresh one.
    void didLoad(bool precached) override { events.push_back(precached ? "didLoad precached" : "didLoad"); }
    void didFailToLoad() override { events.push_back("didFailToLoad"); }
    void willPresent() override { events.push_back("willPresent"); }
    void didDismiss() override { events.push_back("didDismiss"); }
    void didClick() override { events.push_back("didClick"); }

    std::vector<std::string> events;
};

using Harness = testing::SimulatedAdNetwork;

TEST(SdkAdsMediator, InitialisesTheSdkOnceFromTheConfiguration) {
    Harness h;
    h.config->testMode = true;
    h.config->verboseLog = true;
    // The return value tells whether this call did the initialising: true for the first, false for
    // a repeat, which is harmless.
    EXPECT_TRUE(h.mediator->initialize(*h.config));
    EXPECT_FALSE(h.mediator->initialize(*h.config));

    EXPECT_TRUE(h.network->isInitialized(sdk::AdNetworkAdType::banner | sdk::AdNetworkAdType::interstitial |
                                         sdk::AdNetworkAdType::rewardedVideo));
    EXPECT_TRUE(h.network->isTesting());
    EXPECT_EQ(h.network->logLevel(), sdk::AdNetworkLogLevel::verbose);
    // Interstitials and banners cache themselves; rewarded videos only on request.
    EXPECT_TRUE(h.network->isAutocacheEnabled(sdk::AdNetworkAdType::interstitial));
    EXPECT_TRUE(h.network->isAutocacheEnabled(sdk::AdNetworkAdType::banner));
    EXPECT_FALSE(h.network->isAutocacheEnabled(sdk::AdNetworkAdType::rewardedVideo));
    // Two seconds are enough for a simulated load. No test code asked for an interstitial, so
    // being ready proves that it cached itself, while the rewarded video still waits for a
    // request.
    h.advance(2);
    EXPECT_TRUE(h.mediator->isInterstitialReady("any"));
    EXPECT_FALSE(h.mediator->isRewardedVideoReady("any"));
}

TEST(SdkAdsMediator, QuietLoggingWithoutVerbose) {
    Harness h;
    // Both switches stay as the harness sets them, which shows the values the network gets when
    // nobody turns testing or verbose logging on.
    h.mediator->initialize(*h.config);
    EXPECT_EQ(h.network->logLevel(), sdk::AdNetworkLogLevel::warning);
    EXPECT_FALSE(h.network->isTesting());
}

TEST(SdkAdsMediator, TypesMapToFlags) {
    // An empty list maps to no flags at all, not to some default set of types.
    EXPECT_EQ(SdkAdsMediator::flags({}), sdk::AdNetworkAdTypes());
    EXPECT_EQ(SdkAdsMediator::flags({AdType::rewardedVideo, AdType::banner}),
              sdk::AdNetworkAdType::rewardedVideo | sdk::AdNetworkAdType::banner);
    EXPECT_EQ(SdkAdsMediator::flags({AdType::interstitial}),
              sdk::AdNetworkAdTypes(sdk::AdNetworkAdType::interstitial));
}

TEST(SdkAdsMediator, CallbacksReachTheDelegateOnTheMainQueueInOrder) {
    Harness h;
    auto delegate = std::make_shared<RecordingRewardedDelegate>();
    h.mediator->initialize(*h.config);
    h.mediator->setRewardedVideoDelegate(delegate);
    // Rewarded videos are not cached automatically, so without this request there would be no load
    // to report.
    h.mediator->cacheRewardedVideo("keys");
    h.advance(2);
    EXPECT_EQ(delegate->events, std::vector<std::string>{"didLoad"});
    // A video already loaded is reported from the call itself, with no timer whose run would also run the
    // main queue: delivered by the network's thread, the report waits there until the main loop runs.
    h.mediator->cacheRewardedVideo("keys");
    // Waits for the network's thread to hand over its report without running the main loop. The
    // unchanged list that follows shows the delegate was not called from that thread.
    h.network->waitUntilDelivered();
    EXPECT_EQ(delegate->events, std::vector<std::string>{"didLoad"});
    // Runs the queued report without moving the clock, so the second didLoad can only come from
    // the queue.
    h.loop->runUntilIdle();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"didLoad", "didLoad"}));

    ASSERT_TRUE(h.mediator->showRewardedVideo(h.screen, "keys"));
    // Fifteen seconds cover the whole video. The finish is reported before the dismissal, so a
    // listener already knows the outcome when the screen closes.
    h.advance(15);
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"didLoad", "didLoad", "didPresent", "didFinish", "willDismiss"}));
    // The test's own thread runs the loop, so it stands for the main thread here.
    for (auto thread : delegate->threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST(SdkAdsMediator, AGoneDelegateMakesCallbacksNoOps) {
    Harness h;
    auto delegate = std::make_shared<RecordingInterstitialDelegate>();
    h.mediator->setInterstitialDelegate(delegate);
    h.mediator->initialize(*h.config);
    // Dropped after initialising but before time moves, so the automatic interstitial load is
    // answered when nobody is left to hear it.
    delegate.reset();
    h.advance(2);
    // Expired means the mediator holds only a weak reference: the owner must keep the delegate
    // alive for as long as it wants callbacks.
    EXPECT_TRUE(h.mediator->interstitialDelegate().expired());
}

TEST(SdkAdsMediator, AShowTheSdkDeclinesAnswersFalseAndReportsNothing) {
    Harness h;
    auto delegate = std::make_shared<RecordingRewardedDelegate>();
    h.mediator->initialize(*h.config);
    h.mediator->setRewardedVideoDelegate(delegate);
    // Nothing has been cached, so there is no video to show.
    EXPECT_FALSE(h.mediator->canShowRewardedVideo("keys"));
    EXPECT_FALSE(h.mediator->showRewardedVideo(h.screen, "keys"));
    // Leaves ample time for a late callback or presentation, which would show up in the checks
    // below.
    h.advance(30);
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_TRUE(h.presenter->presented.empty());
}

TEST(SdkAdsMediator, BannerSizeFollowsTheDevice) {
    Harness h;
    {
        platform::ScopedDevice phone(platform::DeviceProfile::phone());
        // The same mediator answers differently for each device, so the size is worked out at the
        // call and not stored at construction.
        EXPECT_EQ(h.mediator->bannerSize(), (ui::Size{320, 50}));
    }
    platform::ScopedDevice pad(platform::DeviceProfile::pad());
    EXPECT_EQ(h.mediator->bannerSize(), (ui::Size{728, 90}));
}

// The providers over the mediator over the simulated network, as the game runs them.
TEST(SdkAdsMediator, ProvidersOverTheNetworkEndTheirRequests) {
    Harness h;
    auto rewarded = RewardedVideoProvider::make(h.config, h.mediator, AdsRuntime{h.loop, {}, {}});
    auto interstitial = InterstitialProvider::make(h.config, h.mediator, AdsRuntime{h.loop, {}, {}});
    h.mediator->initialize(*h.config);
    rewarded->bindDelegate();
    interstitial->bindDelegate();
    rewarded->setEnabled(true);
    interstitial->setEnabled(true);

    std::vector<std::string> results;
    rewarded->show({"keys", 20}, h.screen,
                   [&](auto result) { results.push_back(RewardedVideoProvider::toString(result)); });
    // Covers the load and the start of the presentation, so the video is on screen but has not yet
    // run to its end.
    h.advance(2);
    EXPECT_TRUE(rewarded->isPresenting());
    h.advance(15);
    EXPECT_EQ(results, std::vector<std::string>{"watched"});

    rewarded->show({"level_skip", 15}, h.screen,
                   [&](auto result) { results.push_back(RewardedVideoProvider::toString(result)); });
    h.advance(2);
    // Four more seconds leave the video unfinished, and closing it now gives "closed" where the
    // full fifteen gave "watched".
    h.advance(4);
    h.presenter->onScreen()->close();
    // Lets the work queued by the close run without moving the clock.
    h.advance(0);
    EXPECT_EQ(results, (std::vector<std::string>{"watched", "closed"}));

    // The interstitial cached itself meanwhile.
    interstitial->show({"level_finish", 10, true}, h.screen,
                       [&](auto result) { results.push_back(InterstitialProvider::toString(result)); });
    h.advance(5);
    EXPECT_EQ(results, (std::vector<std::string>{"watched", "closed", "watched"}));
    // Showing an interstitial starts its cooldown, which is still running when the result has
    // arrived.
    EXPECT_TRUE(interstitial->timer().onCooldown());
}

TEST(SdkAdsMediator, NoFillEndsTheRequestWithALoadFailure) {
    Harness h;
    // With a fill rate of zero the network has no ad for any load. It is set before the first
    // request so that none can succeed.
    h.simulation.fillRate = 0;
    auto rewarded = RewardedVideoProvider::make(h.config, h.mediator, AdsRuntime{h.loop, {}, {}});
    h.mediator->initialize(*h.config);
    rewarded->bindDelegate();
    rewarded->setEnabled(true);
    std::vector<RewardedVideoProvider::Result> results;
    rewarded->show({"keys", 20}, h.screen, [&](auto result) { results.push_back(result); });
    h.advance(2);
    // Exactly one result: the request ends with the failure instead of staying open or being
    // answered twice.
    EXPECT_EQ(results, std::vector{RewardedVideoProvider::Result::failedToLoad});
}

} // namespace
} // namespace pellwyn
