/*
 * Checks the simulated ad network without real screens: loading, showing, rewards, autocaching,
 * logging, and the tweaks and worker behind it. A request goes in on the test's thread, the manual
 * loop's clock decides when it is answered, and a worker thread carries the answer to the
 * delegate. Each step therefore moves the clock, waits for the worker and then takes the events,
 * in that order. The harness keeps the simulation where a test can change it between steps, and a
 * recording presenter stands in for the screen.
 */
#include "Platform/Sdk/AdNetwork.hpp"
#include "Platform/Sdk/AdNetworkTweaks.hpp"
#include "Platform/Sdk/TweakStore.hpp"
#include "Tests/Support/Platform/RecordingAdScreenPresenter.hpp"
#include "Tests/Support/Platform/TestViewController.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdk {
namespace {

using platform::testing::RecordingAdScreenPresenter;

// Hears both kinds of report, from whichever thread they come.
class RecordingDelegate final : public AdNetworkInterstitialDelegate, public AdNetworkRewardedVideoDelegate {
public:
    void interstitialDidLoad(bool isPrecache) override {
        // The suffix appears in the recorded text, so a test that expects a bare "interstitial
        // loaded" also checks that the load was no precache.
        record(std::string("interstitial loaded") + (isPrecache ? " (precache)" : ""));
    }
    void interstitialDidFailToLoad() override { record("interstitial failed to load"); }
    void interstitialWillPresent() override { record("interstitial will present"); }
    void interstitialDidDismiss() override { record("interstitial dismissed"); }
    void interstitialDidClick() override { record("interstitial clicked"); }
    void rewardedVideoDidLoad(bool) override { record("video loaded"); }
    void rewardedVideoDidFailToLoad() override { record("video failed to load"); }
    void rewardedVideoDidFailToPresent(const std::string&) override { record("video failed to present"); }
    void rewardedVideoDidPresent() override { record("video presented"); }
    void rewardedVideoWillDismiss(bool fullyWatched) override {
        record(std::string("video will dismiss") + (fullyWatched ? ", watched" : ", not watched"));
    }
    void rewardedVideoDidFinish(double amount, const std::string& name) override {
        // The amount is cut to a whole number, as std::to_string of a double would give
        // "1.000000".
        record("video finished: " + std::to_string(static_cast<int>(amount)) + " " + name);
    }
    void rewardedVideoDidClick() override { record("video clicked"); }

    std::vector<std::string> take() {
        std::lock_guard lock(mutex_);
        // Empties the events but not the thread ids, which go on collecting over the whole test.
        return std::exchange(events_, {});
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    void record(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        threads_.push_back(std::this_thread::get_id());
    }

    std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

struct Harness {
    // The loop, simulation, presenter and log come before the network because its initializer uses
    // them. Two of its callbacks capture this, so a harness must stay where it was made.
    std::shared_ptr<platform::RunLoop> loop = platform::RunLoop::makeManual();
    // The tests count with these times: a load takes 2 seconds, a video 15, an interstitial 5, and
    // a failed automatic load is tried again after 10.
    AdNetworkSimulation simulation{.fillRate = 1,
                                   .loadLatency = 2,
                                   .rewardedVideoLength = 15,
                                   .interstitialLength = 5,
                                   .autocacheRetryDelay = 10};
    std::shared_ptr<RecordingAdScreenPresenter> presenter = std::make_shared<RecordingAdScreenPresenter>();
    std::vector<std::string> logged;
    std::shared_ptr<AdNetwork> network = AdNetwork::make({
        .loop = loop,
        .random = std::make_shared<platform::SeededRandom>(7),
        .simulation = [this] { return simulation; },
        .presenter = presenter,
        .log = [this](const std::string& line) { logged.push_back(line); },
    });
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<ui::ViewController> screen = platform::testing::makeTestViewController();

    Harness() {
        // The delegates are set before initialization, so that a load started by it already has
        // someone to report to.
        network->setInterstitialDelegate(delegate);
        network->setRewardedVideoDelegate(delegate);
    }

    // Kept out of the constructor so that a test can first set test mode, autocaching or the log
    // level.
    void start(AdNetworkAdTypes types = AdNetworkAdType::interstitial | AdNetworkAdType::rewardedVideo) {
        network->initialize("0123456789abcdef0123456789abcdef0123456789abcdef", types, true);
    }
    // Lets the clock run, then waits for the worker to deliver what that caused.
    std::vector<std::string> after(double seconds) {
        loop->advance(seconds);
        network->waitUntilDelivered();
        return delegate->take();
    }
};

using Events = std::vector<std::string>;

TEST(AdNetwork, ALoadAnswersAfterTheLatencyFromTheWorkerThread) {
    Harness h;
    h.start();
    h.network->cache(AdNetworkAdType::rewardedVideo);
    // 1/64 has an exact binary form, so the two steps add up to exactly 2 seconds and the load is
    // seen both just before and right at its deadline.
    EXPECT_EQ(h.after(2 - 1.0 / 64), Events{});
    EXPECT_FALSE(h.network->isReady(AdNetworkAdType::rewardedVideo));
    EXPECT_EQ(h.after(1.0 / 64), Events{"video loaded"});
    EXPECT_TRUE(h.network->isReady(AdNetworkAdType::rewardedVideo));
    // The reports must come from a thread other than the one that asked and moved the clock.
    for (auto thread : h.delegate->threads()) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST(AdNetwork, FillRateDecidesUnlessInTestMode) {
    struct Case {
        double fillRate;
        bool testing;
        Events expected;
    };
    // A rate of 0 fails and a rate of 1 fills; in test mode even a rate of 0 fills.
    for (const auto& c : {Case{0, false, {"video failed to load"}}, Case{1, false, {"video loaded"}},
                          Case{0, true, {"video loaded"}}}) {
        Harness h;
        h.simulation.fillRate = c.fillRate;
        h.network->setTesting(c.testing);
        h.start();
        h.network->cache(AdNetworkAdType::rewardedVideo);
        EXPECT_EQ(h.after(5), c.expected) << "fill " << c.fillRate << " testing " << c.testing;
    }
}

TEST(AdNetwork, AboutHalfOfTheLoadsFillAtHalfTheRate) {
    Harness h;
    h.simulation.fillRate = 0.5;
    h.start();
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
        h.network->cache(AdNetworkAdType::rewardedVideo);
        // Two seconds is exactly the load latency, so each request has its one answer by now.
        const auto events = h.after(2);
        ASSERT_EQ(events.size(), 1u);
        if (events[0] == "video loaded") {
            ++filled;
            // Use the ad up so the next request loads again.
            ASSERT_TRUE(h.network->show(AdNetworkAdType::rewardedVideo, "keys", h.screen));
            h.presenter->onScreen()->close();
            // Collects the reports of showing and closing. Left in the list, they would break the
            // count of one event in the next round.
            h.after(0);
        }
    }
    // The expected number is 100, with a standard deviation of about 7 (the root of 200 * 0.5 *
    // 0.5), so the limits lie some four deviations away. The random source has a fixed seed.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST(AdNetwork, OneLoadAtATimeAndAReadyAdIsReportedAgain) {
    Harness h;
    h.start();
    h.network->cache(AdNetworkAdType::interstitial);
    h.loop->advance(1);
    // One second into the first load, this request joins it and starts none of its own; a second
    // load would report again within the five seconds.
    h.network->cache(AdNetworkAdType::interstitial);
    EXPECT_EQ(h.after(5), Events{"interstitial loaded"});
    h.network->cache(AdNetworkAdType::interstitial);
    // The ad is ready already, so the answer needs no time on the clock.
    EXPECT_EQ(h.after(0), Events{"interstitial loaded"});
}

TEST(AdNetwork, NothingLoadsBeforeInitialisation) {
    Harness h;
    // A request made too early is dropped, not kept: ten seconds later nothing has loaded.
    h.network->cache(AdNetworkAdType::rewardedVideo);
    EXPECT_EQ(h.after(10), Events{});
    EXPECT_FALSE(h.network->isInitialized(AdNetworkAdType::rewardedVideo));
    h.start(AdNetworkAdType::interstitial);
    EXPECT_TRUE(h.network->isInitialized(AdNetworkAdType::interstitial));
    // Asked about several types at once, the answer is true only if all of them are initialized.
    EXPECT_FALSE(h.network->isInitialized(AdNetworkAdType::interstitial | AdNetworkAdType::rewardedVideo));
    // Initializing interstitials does not open the way for videos.
    h.network->cache(AdNetworkAdType::rewardedVideo);
    EXPECT_EQ(h.after(10), Events{});
}

TEST(AdNetwork, AWatchedVideoCountsDownThenRewardsAndCloses) {
    Harness h;
    h.start();
    h.network->cache(AdNetworkAdType::rewardedVideo);
    h.after(2);
    ASSERT_TRUE(h.network->show(AdNetworkAdType::rewardedVideo, "keys", h.screen));
    // Showing uses the ad up at once, not when it ends.
    EXPECT_FALSE(h.network->isReady(AdNetworkAdType::rewardedVideo));
    EXPECT_EQ(h.presenter->presentedFrom, std::vector{h.screen});
    auto playback = h.presenter->onScreen();
    ASSERT_TRUE(playback);
    EXPECT_EQ(playback->ad().placement, "keys");
    EXPECT_EQ(h.after(0), Events{"video presented"});

    std::vector<int> shown;
    playback->onTick = [&] { shown.push_back(playback->secondsLeft()); };
    EXPECT_EQ(playback->secondsLeft(), 15);
    // After 14.5 seconds half a second is left and shown as 1, so the remaining time is rounded up
    // and 0 appears only at the end.
    EXPECT_EQ(h.after(14.5), Events{});
    EXPECT_EQ(playback->secondsLeft(), 1);
    EXPECT_EQ(h.after(0.5), (Events{"video finished: 1 reward", "video will dismiss, watched"}));
    // A tick comes for each whole second and at zero; the starting 15 is read directly and brings
    // no tick.
    EXPECT_EQ(shown, (std::vector<int>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(h.presenter->onScreen(), nullptr);
    EXPECT_EQ(h.network->currentPlayback(), nullptr);
}

TEST(AdNetwork, ClosingEarlyEarnsNoReward) {
    Harness h;
    h.start();
    h.network->cache(AdNetworkAdType::rewardedVideo);
    h.after(2);
    ASSERT_TRUE(h.network->show(AdNetworkAdType::rewardedVideo, "level_skip", h.screen));
    EXPECT_EQ(h.after(3), Events{"video presented"});
    h.presenter->onScreen()->click();
    h.presenter->onScreen()->close();
    // Sixty seconds is far beyond the video's length, so a countdown that went on after closing
    // would add a late reward or a second dismissal here.
    EXPECT_EQ(h.after(60), (Events{"video clicked", "video will dismiss, not watched"}));
    EXPECT_EQ(h.presenter->dismissals, 1);
}

TEST(AdNetwork, InterstitialsCacheThemselvesWhenAskedTo) {
    Harness h;
    // Set before start, since initialization begins the first automatic load.
    h.network->setAutocache(true, AdNetworkAdType::interstitial);
    h.simulation.fillRate = 0;
    h.start();
    // Started at once, tried again after a load that found nothing.
    EXPECT_EQ(h.after(2), Events{"interstitial failed to load"});
    h.simulation.fillRate = 1;
    // Ten seconds until the next try plus two for the load. The new fill rate counts because the
    // simulation is asked for again.
    EXPECT_EQ(h.after(12), Events{"interstitial loaded"});

    ASSERT_TRUE(h.network->show(AdNetworkAdType::interstitial, "level_finish", h.screen));
    // Shown to its end, and the next one loads by itself.
    EXPECT_EQ(h.after(5), (Events{"interstitial will present", "interstitial dismissed"}));
    // Had the next load begun when the ad was shown, its report would have come two seconds into
    // the five above. It begins once the ad is dismissed.
    EXPECT_EQ(h.after(2), Events{"interstitial loaded"});
    // Rewarded videos were left to explicit requests.
    EXPECT_FALSE(h.network->isReady(AdNetworkAdType::rewardedVideo));
}

TEST(AdNetwork, WhatCannotBeShown) {
    Harness h;
    h.start();
    // Nothing has been loaded yet, so both the question and the attempt are turned down.
    EXPECT_FALSE(h.network->canShow(AdNetworkAdType::rewardedVideo, "keys"));
    EXPECT_FALSE(h.network->show(AdNetworkAdType::rewardedVideo, "keys", h.screen));
    h.network->cache(AdNetworkAdType::rewardedVideo);
    h.network->cache(AdNetworkAdType::interstitial);
    h.after(2);
    EXPECT_FALSE(h.network->canShow(AdNetworkAdType::rewardedVideo, ""));
    EXPECT_TRUE(h.network->canShow(AdNetworkAdType::rewardedVideo, "keys"));
    ASSERT_TRUE(h.network->show(AdNetworkAdType::interstitial, "level_finish", h.screen));
    // One ad on screen at a time.
    EXPECT_FALSE(h.network->canShow(AdNetworkAdType::rewardedVideo, "keys"));
    // The video is loaded, and it is the interstitial on screen that blocks it; the presenter must
    // not be asked a second time.
    EXPECT_FALSE(h.network->show(AdNetworkAdType::rewardedVideo, "keys", h.screen));
    EXPECT_EQ(h.presenter->presented.size(), 1u);
}

TEST(AdNetwork, AVideoWithoutAScreenToShowOnFailsToPresentAndStaysReady) {
    Harness h;
    h.presenter->accepts = false;
    h.start();
    h.network->cache(AdNetworkAdType::rewardedVideo);
    h.network->cache(AdNetworkAdType::interstitial);
    h.after(2);
    // The two kinds fail differently: a video returns true and reports the failure to its
    // delegate, an interstitial returns false and reports nothing. Neither ad is used up.
    EXPECT_TRUE(h.network->show(AdNetworkAdType::rewardedVideo, "keys", h.screen));
    EXPECT_FALSE(h.network->show(AdNetworkAdType::interstitial, "level_finish", h.screen));
    EXPECT_EQ(h.after(0), Events{"video failed to present"});
    EXPECT_TRUE(h.network->isReady(AdNetworkAdType::rewardedVideo));
    EXPECT_TRUE(h.network->isReady(AdNetworkAdType::interstitial));
}

TEST(AdNetwork, TheApplicationKeyIsNeverLogged) {
    const std::string key = "fedcba9876543210fedcba9876543210fedcba9876543210";
    // The malformed key contains the well-formed one, so the search below also catches a warning
    // that quotes what it was given.
    for (const std::string& given : {key, std::string("not-a-key-" + key), std::string()}) {
        Harness h;
        // The most talkative level gives the search as many lines as it can get.
        h.network->setLogLevel(AdNetworkLogLevel::verbose);
        h.network->initialize(given, AdNetworkAdType::rewardedVideo, true);
        h.network->cache(AdNetworkAdType::rewardedVideo);
        h.after(2);
        // With no lines at all, the loop below would pass without checking anything.
        ASSERT_FALSE(h.logged.empty());
        for (const auto& line : h.logged) {
            EXPECT_EQ(line.find(key), std::string::npos) << line;
        }
        const bool warned = std::any_of(h.logged.begin(), h.logged.end(), [](const auto& line) {
            return line.find("application key") != line.npos;
        });
        // The warning must appear for a malformed key and stay away for the well-formed one.
        EXPECT_EQ(warned, given != key) << "key given: " << !given.empty();
    }
}

TEST(AdNetwork, LogLevelFiltersLines) {
    Harness h;
    h.network->setLogLevel(AdNetworkLogLevel::warning);
    h.start();
    h.network->cache(AdNetworkAdType::rewardedVideo);
    h.after(2);
    EXPECT_TRUE(h.logged.empty());
    // No interstitial was loaded, so this fails and logs the one line that reaches the warning
    // level; starting and loading logged nothing at that level.
    h.network->show(AdNetworkAdType::interstitial, "level_finish", h.screen);
    EXPECT_EQ(h.logged, Events{"[ad network] cannot show interstitial for placement \"level_finish\""});
}

TEST(AdNetwork, ReportsAfterTheDelegateIsGoneReachNothing) {
    Harness h;
    h.start();
    h.network->cache(AdNetworkAdType::rewardedVideo);
    std::weak_ptr<RecordingDelegate> weak = h.delegate;
    // The harness holds the only owning pointer. If the network owned its delegate as well, the
    // weak pointer would not expire.
    h.delegate.reset();
    // The load ends after two seconds, with the delegate already gone. The helper that advances
    // and takes events cannot be used here, since it reads from the delegate.
    h.loop->advance(5);
    h.network->waitUntilDelivered();
    EXPECT_TRUE(weak.expired());
}

TEST(AdNetworkSimulation, OutOfRangeValuesAreBroughtIntoRange) {
    const AdNetworkSimulation wild{.fillRate = 3,
                                   .loadLatency = -1,
                                   .rewardedVideoLength = -5,
                                   .interstitialLength = std::numeric_limits<double>::infinity(),
                                   .autocacheRetryDelay = std::numeric_limits<double>::quiet_NaN()};
    // Finite values go to the nearest bound, so a rate of 3 becomes 1 and negative times become 0.
    // Infinity and not-a-number have no sensible nearest value and fall back to the default.
    const auto clamped = wild.clamped();
    EXPECT_EQ(clamped.fillRate, 1);
    EXPECT_EQ(clamped.loadLatency, 0);
    EXPECT_EQ(clamped.rewardedVideoLength, 0);
    EXPECT_EQ(clamped.interstitialLength, AdNetworkSimulation{}.interstitialLength);
    EXPECT_EQ(clamped.autocacheRetryDelay, AdNetworkSimulation{}.autocacheRetryDelay);
    EXPECT_EQ(AdNetworkSimulation{.fillRate = -0.5}.clamped().fillRate, 0);
}

TEST(AdNetworkAdTypes, FlagsCombineAndDescribeThemselves) {
    const auto both = AdNetworkAdType::banner | AdNetworkAdType::rewardedVideo;
    EXPECT_TRUE(both.contains(AdNetworkAdType::banner));
    EXPECT_FALSE(both.contains(AdNetworkAdType::interstitial));
    // Types behave as a set: one can be tested for or taken out without touching the others, and a
    // default-made set is empty.
    EXPECT_TRUE(both.containsAll(AdNetworkAdType::rewardedVideo));
    EXPECT_EQ(both.without(AdNetworkAdType::banner), AdNetworkAdTypes(AdNetworkAdType::rewardedVideo));
    EXPECT_EQ(both.description(), "banner|rewarded video");
    EXPECT_EQ(AdNetworkAdTypes().description(), "none");
    EXPECT_TRUE(AdNetworkAdTypes().empty());
}

} // namespace
} // namespace sdk

namespace sdk {
namespace {

TEST(AdNetworkTweaks, AnEnabledStoreChangesTheSimulationAndADisabledOneGivesTheDefaults) {
    for (bool enabled : {true, false}) {
        auto store =
            std::make_shared<TweakStore>("Tweaks", AdNetworkTweaks::all(), TweakStore::Options{{}, enabled});
        // This is a function that reads the store at each call, so the values set further down
        // show in its next result.
        const auto simulation = AdNetworkTweaks::simulation(store);
        EXPECT_EQ(simulation(), AdNetworkSimulation{});
        store->setValue(AdNetworkTweaks::fillRate(), 0.25);
        store->setValue(AdNetworkTweaks::loadLatency(), 7.0);
        store->setValue(AdNetworkTweaks::rewardedVideoLength(), 3.0);
        // Brought into range like any other simulation.
        store->setValue(AdNetworkTweaks::interstitialLength(), -2.0);
        const AdNetworkSimulation changed{
            .fillRate = 0.25, .loadLatency = 7, .rewardedVideoLength = 3, .interstitialLength = 0};
        // The retry delay was not set and keeps its default. A disabled store gives the defaults
        // although values were set in it.
        EXPECT_EQ(simulation(), enabled ? changed : AdNetworkSimulation{}) << "enabled " << enabled;
    }
}

} // namespace
} // namespace sdk

namespace sdk {
namespace {

TEST(AdNetworkWorker, TasksRunInOrderOnTheWorkerThread) {
    AdNetworkWorker worker;
    std::vector<int> ran;
    std::vector<bool> onWorker;
    for (int i = 0; i < 5; ++i) {
        // The index is captured by value, as the loop has moved on by the time a task runs; the
        // rest outlives the tasks and is taken by reference.
        worker.post([&, i] {
            ran.push_back(i);
            onWorker.push_back(worker.isCurrentThread());
        });
    }
    // Only after this may the test read the two lists, which the worker fills without a lock.
    worker.waitUntilIdle();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(onWorker, std::vector<bool>(5, true));
    EXPECT_FALSE(worker.isCurrentThread());
}

// A report that drops the last owner of the network (its delegate held it) ends the worker from its own
// thread; that must neither hang nor crash.
TEST(AdNetworkWorker, ATaskMayReleaseTheLastOwnerOfItsWorker) {
    auto worker = std::make_shared<AdNetworkWorker>();
    std::mutex mutex;
    std::condition_variable changed;
    bool mainLetGo = false;
    bool done = false;
    // The task holds its own shared pointer to the worker that runs it, and is mutable so that it
    // can let go of it.
    worker->post([&, owner = worker]() mutable {
        {
            std::unique_lock lock(mutex);
            // Holds the task back until the test has dropped its pointer; otherwise the release
            // below might not be the last one.
            changed.wait(lock, [&] { return mainLetGo; });
        }
        // The last owner goes here, on the worker's own thread.
        owner.reset();
        std::lock_guard lock(mutex);
        done = true;
        // Notified with the lock still held, so the test cannot wake, return and destroy the
        // condition variable during this call.
        changed.notify_all();
    });
    // Must come before mainLetGo is set, as that flag promises the task that it is now the only
    // owner.
    worker.reset();
    std::unique_lock lock(mutex);
    mainLetGo = true;
    changed.notify_all();
    // The mutex, condition and flags live on this stack, so the test has to stay until the task
    // has finished with them.
    changed.wait(lock, [&] { return done; });
}

} // namespace
} // namespace sdk
