/*
 * Drives a whole game scene on a headless screen and checks what leaves it: event lines, the
 * stored level state, the key count and the calls to the map. SceneHost seeds the services, opens
 * the scene and offers the player's actions; a tap goes through the game screen to the scene,
 * which records, stores and reports the outcome. RecordingSceneDelegate stands where the map would
 * and keeps those reports in order. Services, clock and screen all live in the host's world, and
 * time passes there when a test advances it, so waits matter as much as taps. A level has to be
 * solved before its win popup can be continued. The last test checks board loading directly,
 * without a host.
 */
#include "Assets.hpp"
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/AlertController.hpp"
#include "Platform/UI/PanelTransition.hpp"
#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Sources/Common/Controller/CrossFadeTransitionDelegate.hpp"
#include "Sources/Common/Controller/Popup/AlertedRewardViewController.hpp"
#include "Sources/Common/Controller/Popup/RewardPopup.hpp"
#include "Sources/Scenes/Ads/AdsBannerScene.hpp"
#include "Sources/Scenes/Game/GameScene.hpp"
#include "Sources/Scenes/Game/GameWinViewController.hpp"
#include "Sources/Services/Levels/LevelsService.hpp"
#include "Sources/Services/Settings/AppSettingsService.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using testing::ScreenWorld;
using State = Level::State;
using VideoResult = RewardedVideoProvider::Result;

// Writes each call down as a verb and the raw value of the level's state, such as "finish solved".
// Tests compare the whole list, so a repeated or misplaced call fails as surely as a missing one.
class RecordingSceneDelegate final : public GameSceneDelegate {
public:
    void gameSceneDidFinish(GameScene&, const Level& level) override {
        calls.push_back("finish " + std::string(Level::rawValue(level.state)));
    }
    void gameSceneDidClose(GameScene&, const Level& level) override {
        calls.push_back("close " + std::string(Level::rawValue(level.state)));
    }
    std::vector<std::string> calls;
};

// Ids start at 1 and the catalogue's index at 0, so level 9 is read from index 8. Id 0 would wrap
// to a huge index and make at() throw. The level is a copy, so giving it a state leaves the
// catalogue as it was for the next test.
Level catalogueLevel(int id, State state = State::notSolved) {
    auto level = Level::all().at(static_cast<std::size_t>(id - 1));
    level.state = state;
    return level;
}

// A level as the map opens it: its scene inside a banner scene on a cross-fading navigation stack.
struct SceneHost {
    explicit SceneHost(const Level& level,
                       const platform::DeviceProfile& device = platform::DeviceProfile::phone())
        : world(device) {
        // Has to come before the scene exists, so that every test starts from the same video
        // state; a test that wants a video ready turns this on afterwards.
        world.mediator->rewardedVideoReady = false;
        // An unsolved level gets no entry at all, which is why stored() gives nullopt for it and
        // not notSolved. Any other state is written before the scene is made, so the level passed
        // in and the service agree from the start.
        if (level.state != State::notSolved) {
            world.levels->setState(level.state, level.id);
        }
        scene = std::make_shared<GameScene>(level, Background::clear(), world.services());
        scene->setDelegate(delegate);
        navigation->setStrongDelegate(CrossFadeTransitionDelegate::levels());
        world.screen.window().setRootViewController(navigation);
        world.screen.layout();
        // Made after the state is seeded, because the background is chosen from the progress at
        // this moment.
        banner = std::make_shared<AdsBannerScene>(scene, Background::forProgress(world.levels->progress()),
                                                  world.services());
        // The push is animated, so the clock must run past the transition before anything is
        // tapped. The second layout gives frames to the views the push brought in.
        navigation->push(banner, true);
        world.advance(1.75);
        world.screen.layout();
    }

    // The scene has no game controller when its board could not be read, so neither this nor
    // board() may be called then.
    GameViewController& game() const { return *scene->gameViewController(); }
    const BoardViewController& board() const { return *game().boardViewController(); }
    // Reads the service in memory. No entry comes back as nullopt, which the tests tell apart from
    // a stored notSolved.
    std::optional<State> stored() const {
        const auto states = world.levels->levelsStateRelay.value();
        const auto found = states.find(scene->level().id);
        return found == states.end() ? std::nullopt : std::optional(found->second);
    }
    // The level's state and the keys as the next start reads them from the store.
    std::optional<State> saved() const {
        // A new service over the same storage and domain sees only what was written out; a change
        // still held in world.levels alone would not show here.
        LevelsService next(world.storage, world.levels->domain);
        next.load();
        const auto states = next.levelsStateRelay.value();
        const auto found = states.find(scene->level().id);
        return found == states.end() ? std::nullopt : std::optional(found->second);
    }
    std::int64_t savedKeys() const {
        return AppSettingsService(world.storage, world.appSettings->domain).settings().keys;
    }
    std::shared_ptr<ui::ViewController> presented() const { return scene->presentedViewController(); }
    // Waits after the tap so that one move has played out before the next is made. The point must
    // have a cell, since the result of cellAt is dereferenced.
    void play(const Point& point) {
        world.tap(*board().boardView()->cellAt(point));
        world.advance(0.75);
    }
    // Plays the stored solution to its end and lets the celebration finish.
    void solve() {
        // The path comes from the original board because the board in play keeps its own solution,
        // the taps made so far, which grows during this loop.
        for (const auto& point : board().originalBoard().solution.pellwyn) {
            play(point);
        }
        // The last move, the fireworks and the win popup's arrival.
        world.advance(8);
    }
    // Ends the video with the given result, then leaves half a second for what follows it: the
    // report of the skip when watched, the failure alert when it could not load.
    void skip(VideoResult result = VideoResult::watched) {
        world.tap(*game().skipButton());
        world.endVideo(result);
        world.advance(0.5);
    }
    // No time is advanced here: the report to the map is expected from the tap itself.
    void close() { world.tap(*game().navigationBar()->leftItem()->view()); }
    // A failed ASSERT leaves only this function, not the test that called it, so the caller's own
    // checks still run. The wait lets the popup go, after which the scene reports the finish.
    void continueWin() {
        const auto win = std::dynamic_pointer_cast<GameWinViewController>(presented());
        ASSERT_TRUE(win);
        world.tap(*win->continueButton());
        world.advance(0.3);
    }

    // Declared first so that it is built before the scene and screens that use its services, and
    // destroyed after them. In the same way root must precede navigation, whose initializer takes
    // it.
    ScreenWorld world;
    std::shared_ptr<RecordingSceneDelegate> delegate = std::make_shared<RecordingSceneDelegate>();
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<BaseNavigationController> navigation = std::make_shared<BaseNavigationController>(root);
    std::shared_ptr<GameScene> scene;
    std::shared_ptr<AdsBannerScene> banner;
};

TEST(GameSceneTest, EachReportBecomesItsEventItsStoredStateAndItsCallToTheMap) {
    struct Case {
        const char* name;
        // Used twice: it seeds the store before the scene opens, and it is what the scene's own
        // level must still say at the end.
        State before;
        std::function<void(SceneHost&)> act;
        std::string event;
        // What the service holds after the action; nullopt means the action wrote no entry.
        std::optional<State> stored;
        std::vector<std::string> calls;
    };
    // Checks between the two steps that the popup is up and the map has heard nothing, so a finish
    // sent too early is caught even though the final list would look the same.
    const auto solveAndContinue = [](SceneHost& host) {
        host.solve();
        EXPECT_TRUE(std::dynamic_pointer_cast<GameWinViewController>(host.presented()));
        EXPECT_TRUE(host.delegate->calls.empty()) << "the map waits for the win popup";
        host.continueWin();
    };
    // Skipping depends on the state before: an unsolved level becomes skipped, while a solved one
    // still sends the skip event but stays solved in the store, and the map hears "finish solved".
    // Restart and hint do not end the level, so their lists of calls are empty.
    const std::vector<Case> cases = {
        {"solve",
         State::notSolved,
         solveAndContinue,
         "Level Solved Level=9",
         State::solved,
         {"finish solved"}},
        {"solve a skipped level",
         State::skipped,
         solveAndContinue,
         "Level Solved Level=9",
         State::solved,
         {"finish solved"}},
        {"skip",
         State::notSolved,
         [](SceneHost& host) { host.skip(); },
         "Level Skipped Level=9",
         State::skipped,
         {"finish skipped"}},
        {"skip a solved level",
         State::solved,
         [](SceneHost& host) { host.skip(); },
         "Level Skipped Level=9",
         State::solved,
         {"finish solved"}},
        {"close",
         State::notSolved,
         [](SceneHost& host) { host.close(); },
         "Level Closed Level=9",
         std::nullopt,
         {"close notSolved"}},
        {"close a skipped level",
         State::skipped,
         [](SceneHost& host) { host.close(); },
         "Level Closed Level=9",
         State::skipped,
         {"close skipped"}},
        {"restart",
         State::notSolved,
         [](SceneHost& host) {
             // One move is played first so that the restart has something to take back.
             host.play(host.board().originalBoard().solution.pellwyn.front());
             host.world.tap(*host.game().navigationBar()->rightItem()->view());
         },
         "Level Restarted Level=9",
         std::nullopt,
         {}},
        {"hint",
         State::notSolved,
         [](SceneHost& host) { host.world.tap(*host.game().hintsButton()); },
         "Key Spent Level=9",
         std::nullopt,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHost host(catalogueLevel(9, c.before));
        c.act(host);
        const auto lines = host.world.eventLines();
        // Other lines, such as the opening, are in the log too, so the exact line is counted
        // instead of comparing the whole log.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.event), 1);
        EXPECT_EQ(host.stored(), c.stored);
        // The map is given the resulting state while the scene keeps the old one: solving an
        // unsolved level records "finish solved", yet the scene's level still says notSolved.
        EXPECT_EQ(host.delegate->calls, c.calls);
        EXPECT_EQ(host.scene->level().state, c.before) << "the scene's level never changes";
    }
}

TEST(GameSceneTest, TheWinPopupIsBuiltWithTheLevelAsItWasBefore) {
    // Level 9 is a normal level: skipped before, its first solution wins a key.
    SceneHost host(catalogueLevel(9, State::skipped));
    host.solve();
    const auto win = std::dynamic_pointer_cast<GameWinViewController>(host.presented());
    ASSERT_TRUE(win);
    // The popup works out its reward from the earlier state. Handing it the level already marked
    // solved would make this look like a repeated solution, which wins no key.
    EXPECT_EQ(win->level().state, State::skipped);
    EXPECT_EQ(win->keysWon(), 1);
    host.continueWin();
    // The world starts with 10 keys, and the one won is added by the time the player has
    // continued.
    EXPECT_EQ(host.world.keys(), 11);
}

TEST(GameSceneTest, ALevelEndsOnceWhateverComesAfter) {
    {
        // Solved: a skip or a close arriving later is dropped, and the map hears once.
        SceneHost host(catalogueLevel(9));
        host.solve();
        // These calls go straight to the scene, past the screen whose controls rest once the board
        // is solved, so it is the scene's own rule of ending once that is tested.
        host.scene->gameViewControllerDidSkip(host.game());
        host.scene->gameViewControllerDidCancel(host.game());
        host.scene->gameViewControllerDidSolve(host.game());
        // Both counts are unsigned, so a sum of zero means each is zero.
        EXPECT_EQ(host.world.count("Level Skipped") + host.world.count("Level Closed"), 0u);
        EXPECT_EQ(host.world.count("Level Solved"), 1u);
        EXPECT_EQ(host.stored(), State::solved) << "a solved level is never stored as skipped";
        host.continueWin();
        EXPECT_EQ(host.delegate->calls, std::vector<std::string>{"finish solved"});
    }
    {
        // Closed: a solution or a skip arriving later opens no next level and stores nothing.
        SceneHost host(catalogueLevel(9));
        host.close();
        host.scene->gameViewControllerDidSolve(host.game());
        host.scene->gameViewControllerDidSkip(host.game());
        // Gives a popup or a late report time to appear, so that the checks below do not pass
        // merely by being early.
        host.world.advance(1);
        EXPECT_EQ(host.presented(), nullptr) << "no win popup";
        EXPECT_EQ(host.stored(), std::nullopt);
        EXPECT_EQ(host.delegate->calls, std::vector<std::string>{"close notSolved"});
    }
}

TEST(GameSceneTest, FromTheSolvingTapTheLevelCanOnlyEndInTheWinPopup) {
    // Level 9 (normal) ends with orange on its finish at (4,3), facing up: a tap on it during the fireworks
    // would move it off. Whatever control is pressed after that, the solution is stored, the win popup
    // comes and its key is credited.
    struct Case {
        const char* name;
        // A function and not a view, because each case builds its own host. The lambdas spell out
        // their reference return type; without it they would return a view by value.
        std::function<const ui::View&(const SceneHost&)> control;
    };
    const std::vector<Case> cases{
        {"menu",
         [](const SceneHost& host) -> const ui::View& {
             return *host.game().navigationBar()->leftItem()->view();
         }},
        {"restart",
         [](const SceneHost& host) -> const ui::View& {
             return *host.game().navigationBar()->rightItem()->view();
         }},
        {"skip", [](const SceneHost& host) -> const ui::View& { return *host.game().skipButton(); }},
        {"hints", [](const SceneHost& host) -> const ui::View& { return *host.game().hintsButton(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHost host(catalogueLevel(9));
        // With a video ready, a skip press that got through would have something to show and could
        // not go unnoticed for want of one.
        host.world.mediator->rewardedVideoReady = true;
        for (const auto& point : host.board().originalBoard().solution.pellwyn) {
            host.play(point);
        }
        ASSERT_EQ(host.presented(), nullptr) << "the fireworks still play";
        // A copy of the solved board, taken before the extra taps, to compare with once the
        // celebration is over.
        const auto solved = host.board().board();
        host.world.tap(*host.board().boardView()->cellAt({4, 3}));
        host.world.tap(c.control(host));
        // The same wait as in solve(), long enough for the fireworks and the popup's arrival.
        host.world.advance(8);
        EXPECT_EQ(host.board().board(), solved) << "a figure moved off the solved board";
        ASSERT_TRUE(std::dynamic_pointer_cast<GameWinViewController>(host.presented()));
        EXPECT_EQ(host.stored(), State::solved);
        EXPECT_EQ(host.world.count("Level Solved"), 1u);
        for (const char* event : {"Level Closed", "Level Skipped", "Level Restarted", "Key Spent"}) {
            EXPECT_EQ(host.world.count(event), 0u) << event;
        }
        host.continueWin();
        EXPECT_EQ(host.world.keys(), 11);
        EXPECT_EQ(host.delegate->calls, std::vector<std::string>{"finish solved"});
    }
}

TEST(GameSceneTest, ASolutionSurvivesTheProgramEndingBeforeThePlayerMovesOn) {
    // Whenever after the solving tap the program is told to end, the level is stored solved, reported once
    // and pays what the win popup would have: a key for the first solution of a normal level, skipped
    // before or not; none for an introductory level or one solved before.
    struct Kind {
        const char* name;
        int level;
        State before;
        // What the solution pays on top of the starting 10 keys.
        std::int64_t keysWon;
    };
    const std::vector<Kind> kinds{
        {"an introductory level", 1, State::notSolved, 0},
        {"an easy level", 6, State::notSolved, 0},
        {"a normal level", 9, State::notSolved, 1},
        {"a normal level solved before", 9, State::solved, 0},
        {"a normal level skipped before", 9, State::skipped, 1},
    };
    struct Moment {
        const char* name;
        // From the solving tap to the moment the program ends.
        std::function<void(SceneHost&)> wait;
        // Whether the solution had been reported by then, as it is once the fireworks are over.
        bool reported;
    };
    // Goes frame by frame and stops at the first one where something is presented, which catches
    // the popup while it is still arriving. The 10 second limit turns a popup that does not come
    // into a failure instead of an endless loop.
    const auto untilPopup = [](SceneHost& host) {
        for (double waited = 0; !host.presented() && waited < 10; waited += ScreenWorld::frameStep) {
            host.world.advance(ScreenWorld::frameStep);
        }
        ASSERT_TRUE(std::dynamic_pointer_cast<GameWinViewController>(host.presented()));
    };
    // Waits count from the solving tap. A move is given 0.75 seconds elsewhere, so 0.1 falls
    // within the slide and 1.2 after it, in the fireworks, before the solution is reported.
    const std::vector<Moment> moments{
        {"during the slide", [](SceneHost& host) { host.world.advance(0.1); }, false},
        {"during the fireworks", [](SceneHost& host) { host.world.advance(1.2); }, false},
        {"while the popup comes", untilPopup, true},
        {"with the popup up",
         [&](SceneHost& host) {
             untilPopup(host);
             host.world.advance(1);
         },
         true},
    };
    for (const auto& kind : kinds) {
        for (const auto& moment : moments) {
            SCOPED_TRACE(std::string(kind.name) + ", " + moment.name);
            SceneHost host(catalogueLevel(kind.level, kind.before));
            // What the store holds until the solution is reported, by the same rule as the host's
            // constructor: no entry for an unsolved level.
            const auto seeded = kind.before == State::notSolved ? std::nullopt : std::optional(kind.before);
            const auto& solution = host.board().originalBoard().solution.pellwyn;
            // Plays all taps but the last; with two taps, only index 0 runs here. Writing tap + 1
            // on the left avoids subtracting from an unsigned size.
            for (std::size_t tap = 0; tap + 1 < solution.size(); ++tap) {
                host.play(solution[tap]);
            }
            // Tapped without play(), whose 0.75 second wait would already have passed the slide
            // that the first moment is meant to hit.
            host.world.tap(*host.board().boardView()->cellAt(solution.back()));
            moment.wait(host);
            ASSERT_EQ(host.world.count("Level Solved"), moment.reported ? 1u : 0u)
                << "the order stays while it runs";
            ASSERT_EQ(host.stored(), moment.reported ? std::optional(State::solved) : seeded);
            ASSERT_EQ(host.world.keys(), 10) << "the popup pays when the player moves on";
            // No time is advanced between this and the checks below, so storing, paying and
            // reporting must all be done while the notification is handled. For a normal level
            // skipped before and caught in the slide, the state goes from skipped to solved, the
            // keys from 10 to 11 and the event count from 0 to 1.
            host.world.screen.loop()->notifications().post(platform::AppNotification::willTerminate);

            EXPECT_EQ(host.stored(), State::solved);
            EXPECT_EQ(host.world.keys(), 10 + kind.keysWon);
            EXPECT_EQ(host.world.count("Level Solved"), 1u);
            // Saved at once: the next start reads the same.
            EXPECT_EQ(host.saved(), State::solved);
            EXPECT_EQ(host.savedKeys(), 10 + kind.keysWon);
            // Whatever the ending program still runs pays and reports nothing twice.
            host.world.advance(8);
            // Depending on the moment the popup may or may not be there. If it is, continuing must
            // not pay the key a second time.
            if (std::dynamic_pointer_cast<GameWinViewController>(host.presented())) {
                host.continueWin();
            }
            EXPECT_EQ(host.world.keys(), 10 + kind.keysWon);
            EXPECT_EQ(host.world.count("Level Solved"), 1u);
            EXPECT_EQ(host.saved(), State::solved);
        }
    }
}

TEST(GameSceneTest, LevelOpenedIsSentOnceWhateverCoversTheLevel) {
    SceneHost host(catalogueLevel(9));
    // Checked first, before anything covers the level, so the single opening counted at the end is
    // known to be this one.
    EXPECT_EQ(host.world.eventLines().front(), "Level Opened Level=9");
    // The keys popup, a skip video that fails, the win popup: none of them counts as an opening.
    host.world.setKeys(0);
    // With no keys left, the button opens the keys popup instead of showing a hint.
    host.world.tap(*host.game().hintsButton());
    host.world.advance(0.3);
    ASSERT_TRUE(std::dynamic_pointer_cast<RewardPopup>(host.presented()));
    host.world.tap(*std::static_pointer_cast<RewardPopup>(host.presented())->popup()->closeButton());
    host.world.advance(0.3);
    host.skip(VideoResult::failedToLoad);
    const auto reward = std::dynamic_pointer_cast<AlertedRewardViewController>(host.presented());
    ASSERT_TRUE(reward);
    // The alert is presented by the reward controller and not by the scene, so it has to be looked
    // for one level further down.
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(reward->presentedViewController());
    ASSERT_TRUE(alert);
    // The first action dismisses the alert and returns to the level; solve() needs the board
    // uncovered.
    alert->choose(alert->actions().front());
    host.world.advance(0.5);
    host.solve();
    host.continueWin();
    EXPECT_EQ(host.world.count("Level Opened"), 1u);
}

TEST(GameSceneTest, TheStartHintShowsEachTimeTheLevelOpensAndCostsNothing) {
    struct Case {
        int level;
        // The cell the hand points at, or nullopt for a level without a start hint.
        std::optional<Point> hint;
    };
    for (const auto& c : {Case{1, Point{1, 1}}, Case{3, Point{1, 1}}, Case{4, Point{2, 2}},
                          Case{14, Point{2, 0}}, Case{2, std::nullopt}}) {
        SCOPED_TRACE(c.level);
        // Each opening has a new host and so a world of its own, with 10 keys and no events from
        // the opening before.
        for (int opening = 0; opening < 2; ++opening) {
            SceneHost host(catalogueLevel(c.level));
            const auto& hand = host.game().hintsAnimator().hintView;
            EXPECT_EQ(host.game().hintsController()->presentedHint(),
                      c.hint ? std::optional(Board::Hint::position(*c.hint)) : std::nullopt);
            if (c.hint) {
                const auto& cell = *host.board().boardView()->cellAt(*c.hint);
                // The hand is placed beside the cell in the same parent, not inside it.
                EXPECT_EQ(hand->superview(), cell.superview());
                const auto aim = ScreenWorld::centre(cell);
                // Compared in window coordinates: the hand's left edge lies 20 points left of the
                // cell's middle, so a middle at x 195 puts the edge at 175. The tolerance absorbs
                // rounding in the conversions.
                EXPECT_NEAR(hand->convert(hand->bounds(), nullptr).minX(), aim.x - 20, 1e-6);
            } else {
                EXPECT_EQ(hand->superview(), nullptr);
            }
            EXPECT_EQ(host.world.keys(), 10);
            EXPECT_EQ(host.world.count("Key Spent"), 0u);
        }
    }
}

TEST(GameSceneTest, ALevelWhoseBoardCannotBeReadSaysSoAndGoesBack) {
    // Installed before the host, since the failed board is reported while the scene is being
    // opened.
    testing::ScopedErrorTracker errors;
    auto level = catalogueLevel(9);
    // Changes only this copy; the catalogue's level 9 keeps its board.
    level.board.filename = "board_that_is_not_there";
    SceneHost host(level);
    EXPECT_EQ(host.scene->gameViewController(), nullptr);
    // Stops the test on an empty list, on which front() would be undefined.
    ASSERT_FALSE(errors.reports().empty());
    EXPECT_EQ(errors.reports().front().domain, "[Assertion]: Failed To Decode Board");
    EXPECT_EQ(errors.reports().front().parameters.at("message"), "board_that_is_not_there");

    host.world.advance(ui::PanelTransition::presentDuration);
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(host.presented());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), platform::localized(strings::General::somethingWentWrong));
    // Dismissing the alert is what sends the player back: the map then hears a close, though no
    // closing event is logged for a level that was not opened.
    alert->choose(alert->actions().front());
    host.world.advance(0.5);
    EXPECT_EQ(host.delegate->calls, std::vector<std::string>{"close notSolved"});
    EXPECT_TRUE(host.world.eventLines().empty()) << "neither opened nor closed";
    EXPECT_EQ(host.stored(), std::nullopt);
    EXPECT_EQ(host.world.keys(), 10);
}

TEST(GameSceneTest, APlayableLevelNeedsItsBoardAndThePicturesOfItsPieces) {
    // Index 6 is the level with id 7, hence the board_7 in the expected message.
    const Level level = Level::all()[6];
    // The smallest board that needs all three pictures: a figure at (0,0) facing right, its finish
    // next to it at (1,0) and a barrier at (2,0). A single tap on the figure solves it.
    const std::string board =
        R"({"size":{"width":3,"height":1},"figures":[{"id":1,"direction":"right","position":{"x":0,"y":0},)"
        R"("finish":{"x":1,"y":0}}],"tools":[{"base":"barrier","barrier":{"position":{"x":2,"y":0}}}],)"
        R"("solution":{"pellwyn":[{"x":0,"y":0}]}})";
    // An SVG with nothing drawn in it, as only the presence of a picture matters here.
    const std::string picture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
    // A bundle's images are looked up once for its life, so each case has a bundle of its own.
    const auto bundleWith = [&](const platform::testing::ScratchFolder& folder,
                                std::vector<std::string> images) {
        folder.write("Boards/" + level.board.filename + ".json", board);
        for (const std::string& name : images) {
            folder.write("Images/" + name + ".svg", picture);
        }
        // Made after all the files are written, because an image looked up before its file existed
        // would stay missing for this bundle.
        return platform::Bundle(folder.path());
    };
    testing::ScopedErrorTracker errors;
    const platform::testing::ScratchFolder lacking("pellwyn-game-scene");
    EXPECT_EQ(GameScene::playableBoard(level, bundleWith(lacking, {"blue_figure", "blue_finish"})),
              std::nullopt)
        << "the barrier's bush is missing";
    // Comparing the whole list shows that one report is made; the ASSERT also guards the index
    // below.
    ASSERT_EQ(errors.domains(), std::vector<std::string>{"[Assertion]: Missing Board Images"});
    // The message gives the board's file name and then only the picture that is lacking, not the
    // two that were found.
    EXPECT_EQ(errors.reports()[0].parameters.at("message"), "board_7: closed_bush");

    const platform::testing::ScratchFolder complete("pellwyn-game-scene");
    const auto loaded =
        GameScene::playableBoard(level, bundleWith(complete, {"blue_figure", "blue_finish", "closed_bush"}));
    // Has to hold before the optional is dereferenced. The same board now loads, so the picture
    // was the only thing that stopped it above.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->figures.size(), 1u);
}

} // namespace
} // namespace pellwyn
