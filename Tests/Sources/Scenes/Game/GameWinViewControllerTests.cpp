/*
 * Puts the win popup on screen, ends its rewarded video in different ways and checks how many keys
 * reach the player. A host struct presents the popup over an empty root, then the tests tap
 * buttons, end the video and move the clock by hand. Results are read from the popup's state and
 * texts, from the completion counter and from the key total, which starts at 10. The clock must
 * move on by 0.3 after a press before the dismissal can be checked. Most tests script the end of
 * the video, while the last one runs a simulated ad network against the clock.
 */
#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/TextCase.hpp"
#include "Sources/Scenes/Game/GameWinViewController.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using platform::localized;
using testing::ScreenWorld;
using Difficulty = Level::Difficulty;
using State = Level::State;
using VideoResult = RewardedVideoProvider::Result;
namespace text = strings::General;

// Works on a copy of one entry of the level list, so the shared list keeps its own difficulty and
// state. Both fields are overwritten, so the entry's own values for them do not matter.
Level makeLevel(Difficulty difficulty, State state) {
    auto level = Level::all().at(6);
    level.difficulty = difficulty;
    level.state = state;
    return level;
}

// The win popup presented over a plain screen, counting its completions.
struct WinHost {
    explicit WinHost(const Level& level, ScreenWorld::AdNetwork network = ScreenWorld::AdNetwork::scripted,
                     const platform::DeviceProfile& device = platform::DeviceProfile::phone())
        : world(device, network) {
        // The root has to be in the window and laid out before the popup is presented over it
        // further down.
        world.screen.window().setRootViewController(root);
        world.screen.layout();
        // The mediator can be null, so it is checked first. Where there is one, it starts with no
        // video ready, so a tap on the watch button does not find one waiting.
        if (world.mediator) {
            world.mediator->rewardedVideoReady = false;
        }
        // The completion captures this host by its address, so a host must not be copied or moved
        // while its popup can still finish.
        popup = std::make_shared<GameWinViewController>(
            level, [this] { ++completions; }, world.services());
        root->present(popup, true);
        // Lets the animated presentation run before a test taps or measures.
        world.advance(0.3);
    }

    // Compares identity, so it turns false once the root has let go of this popup.
    bool isPresented() const { return root->presentedViewController() == popup; }
    const ContentPopup& content() const { return *popup->popup(); }
    std::string title() const { return content().titleLabel()->text().value_or(""); }
    std::string message() const { return content().messageLabel()->text().value_or(""); }
    // The buttons the popup's action shows, top to bottom.
    std::vector<const ui::View*> actionButtons() const {
        // The action view comes in two shapes: the lone button itself, or a container with the
        // buttons as subviews. The cast tells them apart. The raw pointers returned are valid only
        // while the popup keeps these views.
        const auto& action = content().actionView();
        if (std::dynamic_pointer_cast<ui::Button>(action)) {
            return {action.get()};
        }
        std::vector<const ui::View*> buttons;
        for (const auto& subview : action->subviews()) {
            buttons.push_back(subview.get());
        }
        // Subview order need not be screen order, so the top edges decide. With two buttons,
        // continue starts 132.5 points above the panel's bottom edge and watch 47.5 above it, so
        // continue comes first.
        std::sort(buttons.begin(), buttons.end(),
                  [](const ui::View* a, const ui::View* b) { return a->frame().minY() < b->frame().minY(); });
        return buttons;
    }

    // Declared before the popup, so it is destroyed after the popup that was built with its
    // services.
    ScreenWorld world;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<GameWinViewController> popup;
    int completions = 0;
};

// The popup may show any of its compliments, so tests ask whether the title is one of them instead
// of expecting a fixed text. The keys are localized and uppercased first, as the title is shown in
// capitals.
bool isCompliment(const std::string& title) {
    const auto& keys = GameWinViewController::compliments();
    return std::any_of(keys.begin(), keys.end(),
                       [&](const auto& key) { return ui::uppercased(localized(key)) == title; });
}

TEST(GameWinViewControllerTest, TheKeysWonFollowTheDifficultyAndTheEarlierState) {
    struct Case {
        Difficulty difficulty;
        State before;
        // The keys won by this level, not the player's total.
        std::int64_t keys;
    };
    // Normal and hard levels give one key if they were unsolved or skipped before, and none if
    // they were already solved. Intro and easy levels give none in these rows.
    const std::vector<Case> cases = {
        {Difficulty::intro, State::notSolved, 0},  {Difficulty::easy, State::notSolved, 0},
        {Difficulty::normal, State::notSolved, 1}, {Difficulty::hard, State::notSolved, 1},
        {Difficulty::easy, State::skipped, 0},     {Difficulty::normal, State::skipped, 1},
        {Difficulty::hard, State::skipped, 1},     {Difficulty::normal, State::solved, 0},
        {Difficulty::hard, State::solved, 0},      {Difficulty::intro, State::solved, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Level::rawValue(c.difficulty)) + " " +
                     std::string(Level::rawValue(c.before)));
        // A new host for each case, so the total starts at 10 and the completions at 0 again.
        WinHost host(makeLevel(c.difficulty, c.before));
        EXPECT_EQ(host.popup->keysWon(), c.keys);
        EXPECT_TRUE(isCompliment(host.title())) << host.title();
        EXPECT_TRUE(host.content().closeButton()->isHidden());
        const auto buttons = host.actionButtons();
        // Without a key there is nothing to multiply, so the continue button is the whole action
        // and no watch button is shown.
        if (c.keys == 0) {
            EXPECT_EQ(host.popup->state(), GameWinViewController::State::noKeys());
            EXPECT_EQ(host.content().mediaView()->image(), ui::Image::named(asset::image::popupPaw));
            EXPECT_EQ(host.message(), localized(strings::Project::popupWinIntroMessage));
            EXPECT_EQ(buttons, std::vector<const ui::View*>{host.popup->continueButton().get()});
        } else {
            EXPECT_EQ(host.popup->state(), GameWinViewController::State::wonKeys());
            EXPECT_EQ(host.content().mediaView()->image(), ui::Image::named(asset::image::popupTwoKeys));
            EXPECT_EQ(host.message(), localized(strings::Project::popupWinNewKeysMessage, {1}));
            EXPECT_EQ(buttons, (std::vector<const ui::View*>{host.popup->continueButton().get(),
                                                             host.popup->watchButton().get()}));
        }
        // Continue pays and dismisses. A hard level not solved before ends at 10 + 1 = 11 keys, an
        // easy one stays at 10.
        host.world.tap(*host.popup->continueButton());
        host.world.advance(0.3);
        EXPECT_FALSE(host.isPresented());
        EXPECT_EQ(host.completions, 1);
        EXPECT_EQ(host.world.keys(), 10 + c.keys);
    }
}

TEST(GameWinViewControllerTest, TheTwoButtonsHangBelowThePanelOnPhoneAndPad) {
    for (const auto& device : {platform::DeviceProfile::phone(), platform::DeviceProfile::pad()}) {
        SCOPED_TRACE(device.name);
        WinHost host(makeLevel(Difficulty::hard, State::notSolved), ScreenWorld::AdNetwork::scripted, device);
        host.world.screen.layout();
        // Converts to window coordinates, because the panel and the buttons have different parents
        // and their frames cannot be compared directly.
        const auto onScreen = [](const ui::View& view) { return view.convert(view.bounds(), nullptr); };
        const auto panel = onScreen(*host.content().contentView());
        const auto next = onScreen(*host.popup->continueButton());
        const auto watch = onScreen(*host.popup->watchButton());
        EXPECT_EQ(next.size, (ui::Size{210, 60}));
        EXPECT_EQ(watch.size, (ui::Size{210, 60}));
        EXPECT_NEAR(watch.maxY(), panel.maxY() + 12.5, 1e-9);
        // The 145 points are two buttons of 60 and a gap of 25. Measured from the panel's bottom
        // edge, the stack runs from 132.5 above to 12.5 below.
        EXPECT_NEAR(next.minY(), panel.maxY() + 12.5 - 145, 1e-9);
        EXPECT_NEAR(next.midX(), panel.midX(), 1e-9);
        EXPECT_NEAR(watch.midX(), panel.midX(), 1e-9);
        EXPECT_EQ(host.popup->continueButton()->currentTitle(), "NEXT");
        EXPECT_EQ(host.popup->watchButton()->currentTitle(), "GET X5");
        EXPECT_TRUE(ui::testing::looksLike(host.world.screen, "win-popup"));
    }
}

// A watched video pays and closes the popup. The other ends keep it open in the error state, where
// the player can retry or continue.
TEST(GameWinViewControllerTest, TheMultiplierVideoPaysTheKeysTimesTheMultiplierOfItsEnd) {
    struct Case {
        const char* name;
        VideoResult result;
        ReachabilityStatus network;
        // Empty: the popup finishes with the multiplied keys.
        std::optional<platform::LocalizedKey> message;
    };
    const auto up = ReachabilityStatus::reachable;
    const auto down = ReachabilityStatus::unreachable;
    // The closed row has the network down and still expects the closed message, so reachability
    // does not change that result. A timeout without network reports the missing connection, while
    // failures to load or present with the network up report that there was no video.
    for (const auto& c : std::vector<Case>{
             {"watched", VideoResult::watched, up, std::nullopt},
             {"closed", VideoResult::closed, down, text::rewardedVideoClosed},
             {"no fill", VideoResult::failedToLoad, up, text::rewardedVideoNoFill},
             {"no network", VideoResult::timeout, down, text::noInternet},
             {"not presented", VideoResult::failedToPresent, up, text::rewardedVideoNoFill},
         }) {
        SCOPED_TRACE(c.name);
        WinHost host(makeLevel(Difficulty::normal, State::notSolved));
        // Set before the video ends, so the status is in place when the result is turned into a
        // message.
        host.world.reachability->setStatus(c.network);
        // The title keeps the multiplier of the moment the popup was built; the video pays the one of its
        // end.
        auto remote = host.world.remote->settings();
        // Changes a copy of the settings, which takes effect once it is published.
        remote.keysVideoMultiplier = 3;
        host.world.remote->publish(remote);
        host.world.tap(*host.popup->watchButton());
        // The second tap arrives while the first request is loading and must be ignored.
        host.world.tap(*host.popup->watchButton());
        EXPECT_EQ(host.popup->state(), GameWinViewController::State::loading());
        EXPECT_TRUE(host.popup->watchButton()->isLoading());
        // The event is logged when a request ends. Zero therefore means that the second tap did
        // not cancel the first request and start another.
        EXPECT_EQ(host.world.count("Rewarded Video"), 0u) << "one request for two taps";
        EXPECT_EQ(host.popup->watchButton()->currentTitle(), "GET X5");
        host.world.endVideo(c.result);
        host.world.advance(0.3);
        if (!c.message) {
            EXPECT_FALSE(host.isPresented());
            EXPECT_EQ(host.completions, 1);
            // 10 + 1 × 3 = 13: the multiplier 3 published after the popup was built counts, not
            // the 5 in the button's title.
            EXPECT_EQ(host.world.keys(), 13);
            continue;
        }
        EXPECT_TRUE(host.isPresented());
        EXPECT_EQ(host.popup->state(),
                  GameWinViewController::State::error(localized(text::oops), localized(*c.message)));
        EXPECT_EQ(host.title(), "OOPS!");
        EXPECT_EQ(host.message(), localized(*c.message));
        EXPECT_EQ(host.content().mediaView()->image(), ui::Image::named(asset::image::popupWatchAds));
        // Retry takes the place of the watch button, below continue.
        EXPECT_EQ(host.actionButtons(), (std::vector<const ui::View*>{host.popup->continueButton().get(),
                                                                      host.popup->retryButton().get()}));
        EXPECT_EQ(host.popup->retryButton()->currentTitle(), "RETRY");
        // Retry asks again; continue still pays the key won, without the multiplier.
        host.world.tap(*host.popup->retryButton());
        EXPECT_EQ(host.popup->state(), GameWinViewController::State::loading());
        // Pressed while the retried request is still loading, so the total becomes 10 + 1 = 11 and
        // the popup completes once.
        host.world.tap(*host.popup->continueButton());
        host.world.advance(0.3);
        EXPECT_EQ(host.world.keys(), 11);
        EXPECT_EQ(host.completions, 1);
    }
}

TEST(GameWinViewControllerTest, ContinueWhileTheVideoLoadsCancelsItAndPaysOnlyTheKeyWon) {
    WinHost host(makeLevel(Difficulty::hard, State::skipped));
    host.world.tap(*host.popup->watchButton());
    host.world.tap(*host.popup->continueButton());
    // The cancelled request is logged and shows its failure while the popup goes.
    EXPECT_EQ(host.world.eventLines().back(), "Rewarded Video Placement=keys_multiplier Result=Cancelled");
    // Read before the clock moves, while the popup is still there. A cancelled request shows the
    // same text as one that found no video.
    EXPECT_EQ(host.message(), localized(text::rewardedVideoNoFill));
    host.world.advance(0.3);
    EXPECT_EQ(host.world.keys(), 11);
    EXPECT_EQ(host.completions, 1);
}

TEST(GameWinViewControllerTest, TheLevelEndsOnceWhateverArrivesWhileThePopupGoes) {
    WinHost host(makeLevel(Difficulty::hard, State::notSolved));
    host.world.tap(*host.popup->watchButton());
    // The watched result starts the dismissal. The clock stands still until all the later calls
    // are made, so they arrive while the popup is going.
    host.world.endVideo(VideoResult::watched);
    // A double tap on continue, another watched result, and the program ending, all during the dismissal.
    host.popup->continuePressed();
    host.popup->continuePressed();
    host.popup->handleVideoResult(VideoResult::watched);
    host.world.screen.loop()->notifications().post(platform::AppNotification::willTerminate);
    host.world.advance(0.3);
    // 10 + 1 × 5 = 15. A second payment would raise the total, and a continue that replaced the
    // video's reward would leave 11.
    EXPECT_EQ(host.world.keys(), 15);
    EXPECT_EQ(host.completions, 1);
}

// Ending the program pays the plain key, without the multiplier, even if a video is still loading.
// An easy level has no key to save, so its total stays at 10.
TEST(GameWinViewControllerTest, TheKeyWonIsKeptWhenTheProgramEndsWithThePopupOpen) {
    struct Case {
        Difficulty difficulty;
        bool loading;
        std::int64_t keys;
    };
    for (const auto& c : {Case{Difficulty::normal, false, 11}, Case{Difficulty::hard, true, 11},
                          Case{Difficulty::easy, false, 10}}) {
        SCOPED_TRACE(std::string(Level::rawValue(c.difficulty)) + (c.loading ? " loading" : ""));
        WinHost host(makeLevel(c.difficulty, State::notSolved));
        if (c.loading) {
            host.world.tap(*host.popup->watchButton());
        }
        // The clock is not moved after this post, so paying and storing must both happen inside
        // the notification.
        host.world.screen.loop()->notifications().post(platform::AppNotification::willTerminate);
        EXPECT_EQ(host.world.keys(), c.keys);
        // Reads the stored bytes instead of the live settings, since a later start would have only
        // these.
        const auto stored = host.world.storage->dataForKey(host.world.appSettings->domain);
        ASSERT_TRUE(stored) << "saved at once";
        EXPECT_EQ(fromJSONData<AppSettings>(*stored).keys, c.keys);
        // Nothing more is paid afterwards.
        host.popup->continuePressed();
        // In the loading case this result comes after the key was paid, and must not add the
        // multiplied reward.
        host.world.endVideo(VideoResult::watched);
        host.world.advance(0.3);
        EXPECT_EQ(host.world.keys(), c.keys);
    }
}

TEST(GameWinViewControllerTest, AComplimentIsDrawnAtEveryRendering) {
    WinHost host(makeLevel(Difficulty::hard, State::notSolved));
    std::set<std::string> titles;
    // Switching between two states makes each call a new rendering with a new compliment. The set
    // must collect the full list within 40 renderings, so a much longer list would need more of
    // them.
    for (int rendering = 0; rendering < 40; ++rendering) {
        host.popup->setState(rendering % 2 ? GameWinViewController::State::loading()
                                           : GameWinViewController::State::wonKeys());
        EXPECT_TRUE(isCompliment(host.title())) << host.title();
        titles.insert(host.title());
    }
    EXPECT_EQ(titles.size(), GameWinViewController::compliments().size()) << "every compliment comes up";
}

// Runs the whole path with the simulated network: load, show, close early, retry, then watch to
// the end.
TEST(GameWinViewControllerTest, EndToEndTheMultiplierVideoClosedThenWatched) {
    WinHost host(makeLevel(Difficulty::normal, State::notSolved), ScreenWorld::AdNetwork::simulated);
    host.world.tap(*host.popup->watchButton());
    // Loading takes time here, so the clock runs 2.5 seconds before the video screen is expected.
    // The assertion stops the test if there is no video to close.
    host.world.advance(2.5);
    ASSERT_TRUE(host.world.videoScreen());
    host.world.closeVideo();
    host.world.advance(1);
    EXPECT_EQ(host.message(), localized(text::rewardedVideoClosed));

    host.world.tap(*host.popup->retryButton());
    host.world.advance(2.5);
    ASSERT_TRUE(host.world.videoScreen());
    // Nobody closes this video. It plays out as the clock runs, and the extra second lets the
    // result arrive and the popup leave.
    host.world.advance(16);
    host.world.advance(1);
    EXPECT_FALSE(host.isPresented());
    EXPECT_EQ(host.completions, 1);
    // The early close paid nothing, so the total is 10 + 1 × 5 = 15.
    EXPECT_EQ(host.world.keys(), 15);
    EXPECT_EQ(host.world.eventLines().back(), "Rewarded Video Placement=keys_multiplier Result=Watched");
}

} // namespace
} // namespace pellwyn
