/*
 * Drives two screens that offer a rewarded video, a popup that pays keys and a loader used to skip
 * a level, through taps, video results and a stepped clock. Each has a host that builds a
 * ScreenWorld, presents the screen and records every result, so a double report shows as a second
 * entry. With the scripted network a test starts a request and ends it with endVideo; with the
 * simulated one it advances time until a video appears. Checks made before time advances pin down
 * what happens at once, later ones what waits for screens to go.
 */
#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/AlertController.hpp"
#include "Platform/UI/PanelTransition.hpp"
#include "Sources/Common/Controller/Popup/AlertedRewardViewController.hpp"
#include "Sources/Common/Controller/Popup/RewardPopup.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using platform::localized;
using testing::ScreenWorld;
using VideoResult = RewardedVideoProvider::Result;
namespace text = strings::General;

// The keys popup presented over a plain screen, its result recorded.
struct KeysPopupHost {
    // Builds the world first, since the popup needs its services, and returns with the popup fully
    // presented. The completion captures this, so a host has to stay where it was constructed. The
    // mediator is checked before use because not every network choice provides one.
    explicit KeysPopupHost(ScreenWorld::AdNetwork network = ScreenWorld::AdNetwork::scripted,
                           const platform::DeviceProfile& device = platform::DeviceProfile::phone())
        : world(device, network) {
        world.screen.window().setRootViewController(root);
        world.screen.layout();
        // Videos load after they are asked for, so a request waits until the test ends it.
        if (world.mediator) {
            world.mediator->rewardedVideoReady = false;
        }
        popup = RewardPopup::noKeys(
            [this](RewardPopup::Result result) {
                // The popup only reports how it ended; the keys are added here, by its owner.
                // Recording each result next to the payment lets a test match the number of
                // reports with the number of keys.
                results.push_back(result);
                RewardPopup::addKeysForVideo(result, world.services());
            },
            world.services());
        root->present(popup, true);
        world.advance(0.3);
    }

    bool isPresented() const { return root->presentedViewController() == popup; }
    // A label without text and one with an empty text both read as an empty string here.
    std::string title() const { return popup->popup()->titleLabel()->text().value_or(""); }
    std::string message() const { return popup->popup()->messageLabel()->text().value_or(""); }

    ScreenWorld world;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<RewardPopup> popup;
    std::vector<RewardPopup::Result> results;
};

// Checks the popup as it first appears. The 5 in the message is the number of keys per video from
// the remote settings, the same 5 that later tests see added to the balance.
TEST(RewardPopupTest, TheKeysPopupOffersTheRemoteKeysForTheKeysVideo) {
    KeysPopupHost host;
    auto& popup = *host.popup;
    EXPECT_EQ(popup.item().videoPlacement, (RewardedVideoPlacement{"keys", 20}));
    EXPECT_EQ(host.title(), "OUT OF KEYS");
    EXPECT_EQ(host.message(), localized(strings::Project::popupNoKeysMessage, {5}));
    EXPECT_EQ(popup.popup()->mediaView()->image(), ui::Image::named(asset::image::popupTwoKeys));
    EXPECT_EQ(popup.popup()->actionView(), popup.watchButton());
    EXPECT_EQ(popup.watchButton()->currentTitle(), "WATCH");
    EXPECT_FALSE(popup.popup()->closeButton()->isHidden());
    EXPECT_EQ(popup.state(), RewardPopup::State::normal());
    EXPECT_EQ(popup.modalPresentationStyle(), ui::ModalPresentationStyle::overCurrentContext);
    // Opened once, with its placement; the video is asked to load ahead.
    EXPECT_EQ(host.world.eventLines(), std::vector<std::string>{"Reward Popup Opened Placement=keys"});
    // The load is requested on opening, before any tap, so the video has a head start while the
    // player reads the message.
    EXPECT_EQ(host.world.mediator->calls.back(), "cacheRewardedVideo keys");

    // Covered and shown again, it does not count as opened again.
    auto cover = std::make_shared<ui::ViewController>();
    // Dismissing the cover makes the popup appear a second time. An event tied to each appearance
    // would be counted twice here.
    host.popup->present(cover, false);
    cover->dismiss(false);
    host.world.advance(0.1);
    EXPECT_EQ(host.world.count("Reward Popup Opened"), 1u);
}

TEST(RewardPopupTest, TheKeysPopupLooksAsItsPicturesOnPhoneAndPad) {
    for (const auto& device : {platform::DeviceProfile::phone(), platform::DeviceProfile::pad()}) {
        SCOPED_TRACE(device.name);
        // The device is fixed when the world is built, so each profile needs a host of its own.
        KeysPopupHost host(ScreenWorld::AdNetwork::scripted, device);
        EXPECT_TRUE(ui::testing::looksLike(host.world.screen, "keys-popup"));
    }
}

// Runs every listed outcome through the same steps: tap, check the loading state, end the video,
// check what is left. A watched video takes the popup away and pays. Any other result keeps it
// open with an error and a retry button, reports nothing and pays nothing, so the popup's owner
// doesn't hear of failures that can still be retried.
TEST(RewardPopupTest, EachVideoResultEndsThePopupOrExplainsTheFailure) {
    struct Case {
        VideoResult result;
        ReachabilityStatus network;
        // Empty: the popup goes and the player is rewarded.
        std::optional<platform::LocalizedKey> message;
    };
    const auto down = ReachabilityStatus::unreachable;
    const auto up = ReachabilityStatus::reachable;
    // A video closed by the player gets the same text online and offline, because the network had
    // no part in it. For the other failures the network decides: online they read as no video
    // available, offline as no internet. A timeout, for example, gives rewardedVideoNoFill when up
    // and noInternet when down.
    for (const auto& c : std::vector<Case>{
             {VideoResult::watched, up, std::nullopt},
             {VideoResult::closed, up, text::rewardedVideoClosed},
             {VideoResult::closed, down, text::rewardedVideoClosed},
             {VideoResult::timeout, up, text::rewardedVideoNoFill},
             {VideoResult::timeout, down, text::noInternet},
             {VideoResult::failedToLoad, up, text::rewardedVideoNoFill},
             {VideoResult::failedToLoad, down, text::noInternet},
             {VideoResult::failedToPresent, up, text::rewardedVideoNoFill},
             {VideoResult::cancelled, down, text::noInternet},
         }) {
        SCOPED_TRACE(RewardedVideoProvider::toString(c.result) +
                     (c.network == down ? " offline" : " online"));
        KeysPopupHost host;
        host.world.reachability->setStatus(c.network);
        // Starting from 0 makes the balance show the payment alone: 5 after a watched video, 0
        // after a failure.
        host.world.setKeys(0);
        host.world.tap(*host.popup->watchButton());
        // The loading state is in place as soon as the tap returns, with no time advanced. The
        // title is hidden by its opacity and not removed, so currentTitle would still be there.
        EXPECT_EQ(host.popup->state(), RewardPopup::State::loading());
        EXPECT_TRUE(host.popup->watchButton()->isLoading());
        EXPECT_TRUE(host.popup->watchButton()->loadingView()->isAnimating());
        EXPECT_EQ(host.popup->watchButton()->titleLabel()->alpha(), 0);
        EXPECT_EQ(host.popup->watchButton()->badgeView()->alpha(), 1) << "the badge stays while it spins";
        EXPECT_EQ(host.world.sounds->volume(), 0) << "the game is quiet while a video is asked for";

        host.world.endVideo(c.result);
        // The report of a watched video waits for the popup to go, so the dismissal has to be
        // passed before the results are read.
        host.world.advance(0.3);
        EXPECT_EQ(host.world.sounds->volume(), 1);
        if (!c.message) {
            EXPECT_FALSE(host.isPresented());
            EXPECT_EQ(host.results, std::vector{RewardPopup::Result::rewarded});
            EXPECT_EQ(host.world.keys(), 5);
            continue;
        }
        EXPECT_TRUE(host.isPresented());
        EXPECT_TRUE(host.results.empty());
        EXPECT_EQ(host.popup->state(),
                  RewardPopup::State::error(localized(text::oops), localized(*c.message)));
        EXPECT_EQ(host.title(), "OOPS!");
        EXPECT_EQ(host.message(), localized(*c.message));
        // The error swaps the action view from the watch button to the retry button. Taps sent to
        // the watch button after this would no longer reach the popup's action.
        EXPECT_EQ(host.popup->popup()->actionView(), host.popup->retryButton());
        EXPECT_EQ(host.popup->retryButton()->currentTitle(), "RETRY");
        EXPECT_EQ(host.world.keys(), 0);
    }
}

// Checks that one request runs at a time, whether the extra call comes from an impatient tap or
// from the retry button's two handlers. The Rewarded Video event is logged when a request ends,
// and a second request would cancel the first, so an unexpected event gives a duplicate away.
TEST(RewardPopupTest, RetryAsksAgainAndASecondTapWhileLoadingAsksNothing) {
    KeysPopupHost host;
    host.world.tap(*host.popup->watchButton());
    host.world.tap(*host.popup->watchButton());
    EXPECT_EQ(host.world.count("Rewarded Video"), 0u) << "no request was cancelled by a second one";
    host.world.endVideo(VideoResult::closed);
    EXPECT_EQ(host.popup->popup()->actionView(), host.popup->retryButton());

    // The retry button is wired twice (its own action and the popup's); one request starts.
    host.world.tap(*host.popup->retryButton());
    EXPECT_EQ(host.popup->state(), RewardPopup::State::loading());
    // The watch button comes back for the retry, as it is the one that shows the spinner.
    EXPECT_EQ(host.popup->popup()->actionView(), host.popup->watchButton());
    // This one event belongs to the first request, which was closed. The retry is still loading
    // and has logged nothing; had both handlers started a request, a cancellation would make it
    // two.
    EXPECT_EQ(host.world.count("Rewarded Video"), 1u);
    host.world.endVideo(VideoResult::watched);
    host.world.advance(0.3);
    EXPECT_EQ(host.results, std::vector{RewardPopup::Result::rewarded});
    // The balance starts at 10 in these tests, and one payment of 5 makes 15. The failed first
    // attempt paid nothing.
    EXPECT_EQ(host.world.keys(), 15);
}

// Closes the popup by a tap and again by a direct call while it is on its way out, and expects a
// single closed result and an untouched balance of 10. A request still loading must be cancelled
// as well, or its late result would reach a popup that has already been given up.
TEST(RewardPopupTest, ClosingEndsThePopupOnceAndCancelsAVideoStillLoading) {
    struct Case {
        const char* name;
        bool loading;
    };
    for (const auto& c : {Case{"idle", false}, Case{"loading", true}}) {
        SCOPED_TRACE(c.name);
        KeysPopupHost host;
        if (c.loading) {
            host.world.tap(*host.popup->watchButton());
        }
        host.world.tap(*host.popup->popup()->closeButton());
        if (c.loading) {
            // The cancelled request shows its failure while the popup goes.
            EXPECT_EQ(host.world.eventLines().back(), "Rewarded Video Placement=keys Result=Cancelled");
            // Cancelling counts as a failure, and the network is up in this test, so the text is
            // the online one.
            EXPECT_EQ(host.message(), localized(text::rewardedVideoNoFill));
        }
        // The dismissal is still running here, which makes this the repeated close that must not
        // be reported.
        host.popup->close();
        host.world.advance(0.3);
        EXPECT_FALSE(host.isPresented());
        EXPECT_EQ(host.results, std::vector{RewardPopup::Result::closed});
        EXPECT_EQ(host.world.keys(), 10);
    }
}

// Separates the moment the message is written from the moment the keys are paid. The popup is
// built with 5 keys per video, the setting then drops to 3, and the payment follows the newer
// value: 10 + 3 = 13, while the text still says 5.
TEST(RewardPopupTest, AWatchedVideoRewardsOnceAndPaysTheKeysReadWhenItEnds) {
    KeysPopupHost host;
    // The message was written with the keys per video of the moment it was built.
    auto remote = host.world.remote->settings();
    remote.keysPerVideo = 3;
    host.world.remote->publish(remote);
    EXPECT_EQ(host.message(), localized(strings::Project::popupNoKeysMessage, {5}));

    host.world.tap(*host.popup->watchButton());
    host.world.endVideo(VideoResult::watched);
    // A close arriving while the popup goes changes nothing.
    host.popup->close();
    // Calls the popup's finish handler directly, as if its action had been used. With the outcome
    // already decided, it must neither start another request nor add a second result.
    host.popup->popupDidFinish(true);
    host.world.advance(0.3);
    EXPECT_EQ(host.results, std::vector{RewardPopup::Result::rewarded});
    EXPECT_EQ(host.world.keys(), 13);

    // A closed popup adds nothing; a negative remote count adds nothing either.
    RewardPopup::addKeysForVideo(RewardPopup::Result::closed, host.world.services());
    // A payment of -4 would lower the balance to 9; it has to stay at 13.
    remote.keysPerVideo = -4;
    host.world.remote->publish(remote);
    RewardPopup::addKeysForVideo(RewardPopup::Result::rewarded, host.world.services());
    EXPECT_EQ(host.world.keys(), 13);
}

// The result is normally reported when the dismissal ends, so a program ending before that would
// lose keys the player has earned. The termination notice must therefore deliver the pending
// result at once, and the end of the dismissal must then find nothing left to report.
TEST(RewardPopupTest, TheProgramEndingWhileThePopupGoesStillPaysAWatchedVideo) {
    struct Case {
        const char* name;
        bool watched;
        std::int64_t keys;
    };
    for (const auto& c : {Case{"watched", true, 15}, Case{"closed", false, 10}}) {
        SCOPED_TRACE(c.name);
        KeysPopupHost host;
        host.world.tap(*host.popup->watchButton());
        if (c.watched) {
            host.world.endVideo(VideoResult::watched);
        } else {
            host.world.tap(*host.popup->popup()->closeButton());
        }
        ASSERT_TRUE(host.results.empty()) << "the popup is still going";
        host.world.screen.loop()->notifications().post(platform::AppNotification::willTerminate);
        // No time passes between the notice and this check, because an ending program can't count
        // on another turn of the loop. Watched gives 10 + 5 = 15, closed leaves 10.
        EXPECT_EQ(host.world.keys(), c.keys);
        EXPECT_EQ(host.results.size(), 1u);
        // The dismissal's end reports nothing more.
        host.world.advance(0.3);
        EXPECT_FALSE(host.isPresented());
        EXPECT_EQ(host.results.size(), 1u);
        EXPECT_EQ(host.world.keys(), c.keys);
    }
}

// Covers two cases in which a tap on the watch button starts no request: an ads layer that is
// already showing a video, and the tweak that skips videos.
TEST(RewardPopupTest, ABusyAdsLayerOrTheSkipTweakNeedNoVideo) {
    {
        KeysPopupHost host;
        // Another video is on screen: nothing starts, nothing is logged, the popup says why.
        host.world.mediator->rewardedVideoReady = true;
        ASSERT_TRUE(host.world.ads->showRewardedVideo({"level_skip", 15}, host.root, [](VideoResult) {}));
        ASSERT_TRUE(host.world.ads->rewardedVideo()->isPresenting());
        // The other video has already added its own lines, so the list is compared as a whole and
        // not with a fixed count.
        const auto events = host.world.eventLines();
        host.world.tap(*host.popup->watchButton());
        EXPECT_EQ(host.message(), localized(text::rewardedVideoNoFill));
        EXPECT_EQ(host.world.eventLines(), events);
    }
    {
        KeysPopupHost host;
        host.world.skipRewardedVideo = true;
        // With the tweak on, the tap alone leads to the normal ending: the popup goes, one
        // rewarded result is reported and the keys are paid, with no video event logged.
        host.world.tap(*host.popup->watchButton());
        host.world.advance(0.3);
        EXPECT_EQ(host.results, std::vector{RewardPopup::Result::rewarded});
        EXPECT_EQ(host.world.keys(), 15);
        EXPECT_EQ(host.world.count("Rewarded Video"), 0u);
    }
}

// Lets the simulated network run its own course. The video is presented by the popup and not by
// the root, so two screens have to go before the reward is reported, first the video and then the
// popup under it.
TEST(RewardPopupTest, EndToEndTheVideoPlaysOverThePopupAndRewardsWhenWatched) {
    KeysPopupHost host(ScreenWorld::AdNetwork::simulated);
    host.world.tap(*host.popup->watchButton());
    host.world.advance(2.5);
    const auto video = host.world.videoScreen();
    ASSERT_TRUE(video);
    EXPECT_EQ(host.popup->presentedViewController(), video);
    host.world.advance(15);
    host.world.advance(1);
    EXPECT_EQ(host.world.videoScreen(), nullptr);
    EXPECT_EQ(host.root->presentedViewController(), nullptr);
    EXPECT_EQ(host.results, std::vector{RewardPopup::Result::rewarded});
    EXPECT_EQ(host.world.keys(), 15);
    EXPECT_EQ(host.world.eventLines().back(), "Rewarded Video Placement=keys Result=Watched");
}

// The video is closed 3 s after the 2.5 s wait, well short of the 15 s the test above gives it to
// finish. It must go by itself and leave the popup in place with the error, as there is no result
// to report yet.
TEST(RewardPopupTest, EndToEndAVideoClosedEarlyLeavesThePopupWithARetry) {
    KeysPopupHost host(ScreenWorld::AdNetwork::simulated);
    host.world.tap(*host.popup->watchButton());
    host.world.advance(2.5);
    host.world.advance(3);
    host.world.closeVideo();
    host.world.advance(1);
    EXPECT_EQ(host.world.videoScreen(), nullptr);
    EXPECT_TRUE(host.isPresented());
    EXPECT_EQ(host.popup->presentedViewController(), nullptr);
    EXPECT_EQ(host.message(), localized(text::rewardedVideoClosed));
}

// A network whose report comes while its video screen is still up, before that screen starts to go.
std::shared_ptr<ui::ViewController> putVideoUp(ScreenWorld& world) {
    world.showVideo();
    auto video = std::make_shared<ui::ViewController>();
    world.mediator->shownFrom.back()->present(video, false);
    world.advance(0);
    return video;
}

// When the result arrives, the popup still has the video on top of it. Dismissing the popup must
// clear both levels: a dismissal that removed just the topmost screen would leave the popup up
// with its reward unreported.
TEST(RewardPopupTest, AWatchedVideoReportedWhileItsScreenIsUpStillTakesThePopupAway) {
    KeysPopupHost host;
    host.world.tap(*host.popup->watchButton());
    const auto video = putVideoUp(host.world);
    host.world.endVideo(VideoResult::watched);
    host.world.advance(1);
    EXPECT_EQ(host.root->presentedViewController(), nullptr);
    EXPECT_EQ(video->presentingViewController(), nullptr);
    EXPECT_EQ(host.results, std::vector{RewardPopup::Result::rewarded});
}

// The level-skip screen presented over a plain screen, as the game screen presents it.
struct SkipHost {
    // The video is asked for in the completion of the presentation, when the screen is in place to
    // present a video or an alert. Presenting is not animated, and the step of zero time lets that
    // completion run, so a request is under way when the constructor returns.
    explicit SkipHost(ScreenWorld::AdNetwork network = ScreenWorld::AdNetwork::scripted)
        : world(platform::DeviceProfile::phone(), network) {
        world.screen.window().setRootViewController(root);
        world.screen.layout();
        if (world.mediator) {
            world.mediator->rewardedVideoReady = false;
        }
        screen = std::make_shared<AlertedRewardViewController>(
            RewardedVideoPlacement{"level_skip", 15},
            [this](AlertedRewardViewController::Result result) { results.push_back(result); },
            world.services());
        root->present(screen, false, [this] { screen->showVideo(); });
        world.advance(0);
    }

    std::shared_ptr<ui::AlertController> alert() const {
        // Gives null both when nothing is presented and when the presented screen is something
        // else, such as a video.
        return std::dynamic_pointer_cast<ui::AlertController>(screen->presentedViewController());
    }
    // Picks an alert button by position, 0 to cancel and 1 to retry, and waits until the alert has
    // gone. A failed assertion here leaves this helper alone; the calling test goes on and fails
    // at its next check.
    void choose(std::size_t index) {
        auto shown = alert();
        ASSERT_TRUE(shown);
        shown->choose(shown->actions().at(index));
        world.advance(ui::PanelTransition::dismissDuration + 0.1);
    }

    ScreenWorld world;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<AlertedRewardViewController> screen;
    std::vector<AlertedRewardViewController::Result> results;
};

// The screen has a clear background and is presented over the current context, so the game remains
// visible behind the loader. Once the video is watched the screen leaves without animation, which
// is why the checks after endVideo need no time to pass.
TEST(AlertedRewardViewControllerTest, TheLoaderStaysUntilTheVideoIsWatched) {
    SkipHost host;
    EXPECT_EQ(host.screen->modalPresentationStyle(), ui::ModalPresentationStyle::overCurrentContext);
    EXPECT_EQ(host.screen->view()->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(host.screen->loadingView()->frame(), host.screen->view()->bounds());
    EXPECT_TRUE(host.root->view()->window()) << "the game stays visible under the loader";
    EXPECT_TRUE(host.screen->loadingView()->loadingView()->isAnimationPlaying());
    EXPECT_EQ(host.world.sounds->volume(), 0);
    host.world.endVideo(VideoResult::watched);
    EXPECT_EQ(host.root->presentedViewController(), nullptr) << "gone without animation";
    EXPECT_EQ(host.results, std::vector{AlertedRewardViewController::Result::rewarded});
}

// Here a failure is shown as an alert on top of the loader. Nothing is reported while the player
// can still retry; the single closed result comes from the cancel at the end, after two failed
// requests.
TEST(AlertedRewardViewControllerTest, AFailureAsksWhetherToRetryAndCancelGoesAway) {
    SkipHost host;
    host.world.reachability->setStatus(ReachabilityStatus::unreachable);
    host.world.endVideo(VideoResult::failedToLoad);
    host.world.advance(ui::PanelTransition::presentDuration);
    ASSERT_TRUE(host.alert());
    EXPECT_EQ(host.alert()->message(), localized(text::noInternet));

    // Retry asks again at once, the loader still showing.
    host.choose(1);
    EXPECT_EQ(host.alert(), nullptr);
    // The one event is the failed first request. The retry has been sent but has not ended, which
    // the muted sound confirms.
    EXPECT_EQ(host.world.count("Rewarded Video"), 1u);
    EXPECT_EQ(host.world.sounds->volume(), 0) << "a new request is on its way";
    host.world.endVideo(VideoResult::timeout);
    host.world.advance(ui::PanelTransition::presentDuration);
    ASSERT_TRUE(host.alert());
    host.choose(0);
    EXPECT_EQ(host.root->presentedViewController(), nullptr);
    EXPECT_EQ(host.results, std::vector{AlertedRewardViewController::Result::closed});
}

// A controller presents one screen at a time, so the alert can't be shown while the video occupies
// that place. The failure has to be remembered and shown when the video is dismissed, or the
// loader would stay up with no way out.
TEST(AlertedRewardViewControllerTest, AFailureReportedWhileTheVideoIsUpIsShownOnceItHasGone) {
    SkipHost host;
    const auto video = putVideoUp(host.world);
    host.world.endVideo(VideoResult::closed);
    host.world.advance(1);
    EXPECT_EQ(host.screen->presentedViewController(), video) << "no alert over the video";
    // Asked for as soon as the video has gone.
    video->dismiss(false);
    // Checked before any time is advanced, so the alert comes with the video's dismissal and not
    // from a later retry on a timer. The second check, a second later, makes sure it stays.
    EXPECT_TRUE(host.alert());
    host.world.advance(1);
    ASSERT_TRUE(host.alert()) << "the player is not left under the loader";
    EXPECT_EQ(host.alert()->message(), localized(text::rewardedVideoClosed));
}

TEST(AlertedRewardViewControllerTest, EndToEndTheProgramEndingWhileAWatchedVideoGoesStillSkips) {
    // The skip is reported only once the video's screen and then this one have gone; the program may be
    // told to end in between.
    SkipHost host(ScreenWorld::AdNetwork::simulated);
    host.world.advance(2.5);
    ASSERT_TRUE(host.world.videoScreen());
    host.world.advance(15);
    // Moves in steps of 0.02 s, at most 0.4 s in all, and stops as soon as the result is logged.
    // One large step would run past the short gap between the logged result and the end of the
    // dismissals, and that gap is what this test needs. The assertions below fail if it was
    // missed.
    for (int step = 0; step < 20 && host.world.count("Rewarded Video") == 0; ++step) {
        host.world.advance(0.02);
    }
    ASSERT_EQ(host.world.eventLines().back(), "Rewarded Video Placement=level_skip Result=Watched");
    ASSERT_TRUE(host.results.empty()) << "the screens are still going";
    host.world.screen.loop()->notifications().post(platform::AppNotification::willTerminate);
    EXPECT_EQ(host.results, std::vector{AlertedRewardViewController::Result::rewarded});
    host.world.advance(1);
    // The dismissals have now ended too, and the list still holds one result, so the early report
    // took the place of the normal one.
    EXPECT_EQ(host.results, std::vector{AlertedRewardViewController::Result::rewarded});
}

// Same rule as with the scripted video above, but here the simulated network closes its own
// screen, so the order of result and dismissal is the network's own.
TEST(AlertedRewardViewControllerTest, EndToEndAClosedVideosAlertAppearsOnceTheVideoHasGone) {
    SkipHost host(ScreenWorld::AdNetwork::simulated);
    host.world.advance(2.5);
    ASSERT_TRUE(host.world.videoScreen());
    host.world.advance(3);
    host.world.closeVideo();
    host.world.advance(1);
    EXPECT_EQ(host.world.videoScreen(), nullptr);
    ASSERT_TRUE(host.alert()) << "the player is not left under the loader";
    EXPECT_EQ(host.alert()->message(), localized(text::rewardedVideoClosed));

    // A retry plays a new video to its end.
    host.choose(1);
    // The retry loads from the beginning, so it gets the same 2.5 s as the first request. The
    // closed attempt left no result behind: the list ends with the reward alone.
    host.world.advance(2.5);
    ASSERT_TRUE(host.world.videoScreen());
    host.world.advance(16);
    host.world.advance(1);
    EXPECT_EQ(host.root->presentedViewController(), nullptr);
    EXPECT_EQ(host.results, std::vector{AlertedRewardViewController::Result::rewarded});
}

} // namespace
} // namespace pellwyn
