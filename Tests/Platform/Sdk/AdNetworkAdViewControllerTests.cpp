/*
 * Shows simulated ads on view controllers in a headless window and checks what the player sees
 * along with what the delegates hear. The fixture wires a screen, a presenter and the network to
 * one run loop; showReady loads and presents an ad, and advance moves the clock and collects the
 * reports. Reports are delivered apart from the clock, so they must be waited for before they are
 * read. The tests follow an ad to its end, close it early, and present it from a screen that is
 * not shown or already has a popup.
 */
#include "Platform/Sdk/AdNetwork.hpp"
#include "Platform/Sdk/AdNetworkModalPresenter.hpp"
#include "Platform/UI/Button.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace sdk {
namespace {

class RecordingVideoDelegate final : public AdNetworkRewardedVideoDelegate,
                                     public AdNetworkInterstitialDelegate {
public:
    // Both delegate interfaces write to one list, so the order between their reports can be
    // checked as well. Loads that find nothing and taps on an interstitial are left out for
    // interstitials.
    void rewardedVideoDidLoad(bool) override { record("loaded"); }
    void rewardedVideoDidFailToLoad() override { record("failed to load"); }
    void rewardedVideoDidFailToPresent(const std::string&) override { record("failed to present"); }
    void rewardedVideoDidPresent() override { record("presented"); }
    void rewardedVideoWillDismiss(bool fullyWatched) override {
        record(fullyWatched ? "will dismiss, watched" : "will dismiss, not watched");
    }
    void rewardedVideoDidFinish(double, const std::string&) override { record("finished"); }
    void rewardedVideoDidClick() override { record("clicked"); }
    void interstitialDidLoad(bool) override { record("interstitial loaded"); }
    void interstitialDidFailToLoad() override {}
    void interstitialWillPresent() override { record("interstitial will present"); }
    void interstitialDidDismiss() override { record("interstitial dismissed"); }
    void interstitialDidClick() override {}

    std::vector<std::string> take() {
        // Guards the list against reports that arrive on another thread. Taking also empties it,
        // so each call returns only what came since the last one.
        std::lock_guard lock(mutex_);
        return std::exchange(events_, {});
    }

private:
    void record(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    std::mutex mutex_;
    std::vector<std::string> events_;
};

using Events = std::vector<std::string>;

// The network showing its ads on real screens in a headless window.
struct Fixture {
    // The screen and the presenter are declared ahead of the network because its initializer uses
    // both; members are initialized in the order they are declared.
    ui::testing::TestScreen screen;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<AdNetworkModalPresenter> presenter = std::make_shared<AdNetworkModalPresenter>();
    std::shared_ptr<AdNetwork> network = AdNetwork::make({
        .loop = screen.loop(),
        .random = std::make_shared<platform::SeededRandom>(5),
        .simulation =
            [] {
                // With a fill rate of 1 each load succeeds after one second, which is the time
                // showReady waits.
                return AdNetworkSimulation{
                    .fillRate = 1, .loadLatency = 1, .rewardedVideoLength = 15, .interstitialLength = 5};
            },
        .presenter = presenter,
        .log = [](const std::string&) {},
    });
    std::shared_ptr<RecordingVideoDelegate> delegate = std::make_shared<RecordingVideoDelegate>();
    Events presented;

    Fixture() {
        // The root must be in the window before an ad is shown from it; a controller without one
        // only gets a failure to present.
        screen.window().setRootViewController(root);
        screen.layout();
        network->setRewardedVideoDelegate(delegate);
        network->setInterstitialDelegate(delegate);
        network->initialize("", AdNetworkAdType::rewardedVideo | AdNetworkAdType::interstitial, true);
    }

    std::shared_ptr<AdNetworkAdViewController> showReady(AdNetworkAdType type, const std::string& placement) {
        network->cache(type);
        advance(1);
        // Throws away the report of the load, so that the presented list holds only what showing
        // the ad caused.
        delegate->take();
        // A null result means that the network refused to show, which callers check before they
        // use the screen.
        if (!network->show(type, placement, root)) {
            return nullptr;
        }
        // The countdown starts once the presentation's animation is over.
        presented = advance(0.5);
        return presenter->screen(network->currentPlayback());
    }

    std::vector<std::string> advance(double seconds) {
        screen.advance(seconds);
        // Must come between moving the clock and taking the events; otherwise a report still on
        // its way would turn up in a later step.
        network->waitUntilDelivered();
        return delegate->take();
    }

    ui::Point centre(const ui::View& view) {
        // Converting to no view gives window coordinates, which is where taps land, so this works
        // however deep the view is nested.
        const auto frame = view.convert(view.bounds(), nullptr);
        return {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
    }
};

TEST(AdNetworkAdViewController, AVideoCountsDownOnItsScreenAndLeavesWhenWatched) {
    Fixture f;
    auto adScreen = f.showReady(AdNetworkAdType::rewardedVideo, "keys");
    ASSERT_TRUE(adScreen);
    EXPECT_EQ(f.presented, Events{"presented"});
    EXPECT_EQ(f.root->presentedViewController(), adScreen);
    EXPECT_TRUE(adScreen->view()->window());
    EXPECT_EQ(adScreen->countdownText(), "15");
    EXPECT_TRUE(ui::testing::looksLike(f.screen, "ad-video"));

    // The countdown began after the half second spent in showReady, so 15 - 10 leaves 5. At 14.5
    // seconds nothing is reported yet, and the last half second brings the reward before the
    // dismissal.
    EXPECT_EQ(f.advance(10), Events{});
    EXPECT_EQ(adScreen->countdownText(), "5");
    EXPECT_EQ(f.advance(4.5), Events{});
    EXPECT_EQ(f.advance(0.5), (Events{"finished", "will dismiss, watched"}));
    // The dismissal is reported as it begins; this second lets the screen go away before that is
    // checked.
    f.advance(1);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
    EXPECT_FALSE(adScreen->view()->window());
}

TEST(AdNetworkAdViewController, TheCloseButtonEndsTheAdEarlyAndATapOnTheVideoClicksThrough) {
    Fixture f;
    auto adScreen = f.showReady(AdNetworkAdType::rewardedVideo, "level_skip");
    ASSERT_TRUE(adScreen);
    f.advance(3);
    f.screen.tap(f.centre(*adScreen->videoView()));
    // Advancing by zero leaves the clock alone and only waits for the report of the tap.
    EXPECT_EQ(f.advance(0), Events{"clicked"});
    f.screen.tap(f.centre(*adScreen->closeButton()));
    // No "finished" comes first, so closing early earns nothing.
    EXPECT_EQ(f.advance(0), Events{"will dismiss, not watched"});
    f.advance(1);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
    // Nothing more comes once the screen is gone.
    EXPECT_EQ(f.advance(30), Events{});
}

TEST(AdNetworkAdViewController, AnInterstitialClosesAfterItsShorterCountdown) {
    Fixture f;
    auto adScreen = f.showReady(AdNetworkAdType::interstitial, "level_finish");
    ASSERT_TRUE(adScreen);
    EXPECT_EQ(f.presented, Events{"interstitial will present"});
    EXPECT_EQ(adScreen->countdownText(), "5");
    EXPECT_EQ(f.advance(5), Events{"interstitial dismissed"});
    f.advance(1);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
}

TEST(AdNetworkAdViewController, AScreenThatIsNotShownCannotPresentAnAd) {
    Fixture f;
    f.network->cache(AdNetworkAdType::rewardedVideo);
    f.advance(1);
    auto offScreen = std::make_shared<ui::ViewController>();
    // For a rewarded video, true does not mean that it is on screen: this failure comes through
    // the delegate instead, and the ad stays ready for another try.
    EXPECT_TRUE(f.network->show(AdNetworkAdType::rewardedVideo, "keys", offScreen));
    EXPECT_EQ(f.advance(0), Events{"failed to present"});
    EXPECT_TRUE(f.network->isReady(AdNetworkAdType::rewardedVideo));
}

// An ad asked for by a screen that shows a popup above it goes over the popup.
TEST(AdNetworkAdViewController, AnAdGoesAboveWhatTheScreenAlreadyPresents) {
    Fixture f;
    auto popup = std::make_shared<ui::ViewController>();
    f.root->present(popup, false);
    f.advance(0.5);
    // The ad is asked for from the root, which is already presenting the popup, so the presenter
    // has to go up to the popup and present from there.
    auto adScreen = f.showReady(AdNetworkAdType::rewardedVideo, "keys_multiplier");
    ASSERT_TRUE(adScreen);
    EXPECT_EQ(popup->presentedViewController(), adScreen);
}

} // namespace
} // namespace sdk
