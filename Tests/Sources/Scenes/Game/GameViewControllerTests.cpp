#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Geometry/TransformParts.hpp"
#include "Platform/UI/AlertController.hpp"
#include "Sources/Common/Controller/Popup/AlertedRewardViewController.hpp"
#include "Sources/Common/Controller/Popup/RewardPopup.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardPortalCell.hpp"
#include "Sources/Scenes/Game/GameViewController.hpp"
#include "Sources/Services/Levels/Level.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pellwyn {
namespace {

using testing::ScreenWorld;
using VideoResult = RewardedVideoProvider::Result;

class RecordingGameDelegate final : public GameViewControllerDelegate {
public:
    void gameViewControllerDidSkip(GameViewController&) override { reports.push_back("skip"); }
    void gameViewControllerDidSpendKey(GameViewController&) override { reports.push_back("key"); }
    void gameViewControllerDidRestart(GameViewController&) override { reports.push_back("restart"); }
    void gameViewControllerDidSolve(GameViewController&) override { reports.push_back("solve"); }
    void gameViewControllerDidCancel(GameViewController&) override { reports.push_back("cancel"); }

    std::vector<std::string> reports;
};

Board levelBoard(int id) {
    return Level::all().at(static_cast<std::size_t>(id - 1)).board.load(platform::Bundle::main());
}

// A level's game screen filling a headless screen.
struct GameHost {
    explicit GameHost(int level = 2, const platform::DeviceProfile& device = platform::DeviceProfile::phone())
        : world(device) {
        world.mediator->rewardedVideoReady = false;
        game = std::make_shared<GameViewController>(
            levelBoard(level), Background::image(ui::Image::named("blue_background")), world.services());
        game->setDelegate(delegate);
        world.screen.window().setRootViewController(game);
        world.screen.layout();
    }

    const BoardViewController& board() const { return *game->boardViewController(); }
    // Taps a board point and lets its move play out.
    void play(const Point& point) {
        world.tap(*board().boardView()->cellAt(point));
        world.advance(0.75);
    }
    const ui::View& restartItem() const { return *game->navigationBar()->rightItem()->view(); }
    const ui::View& menuItem() const { return *game->navigationBar()->leftItem()->view(); }
    const std::shared_ptr<ui::ImageView>& hand() const { return game->hintsAnimator().hintView; }
    // The hand points at the target: its corner 20 points left of and above the target's middle.
    void expectHandOn(const ui::View& target) {
        world.screen.layout();
        ASSERT_TRUE(hand()->superview()) << "no hand on screen";
        EXPECT_EQ(hand()->superview(), target.superview());
        const auto aim = ScreenWorld::centre(target);
        const auto box = hand()->convert(hand()->bounds(), nullptr);
        EXPECT_NEAR(box.minX(), aim.x - 20, 1e-6);
        EXPECT_NEAR(box.minY(), aim.y - 20, 1e-6);
        // Converted through the pad's scaled layout the side comes out a rounding error short of 90.
        EXPECT_NEAR(box.size.width, 90, 1e-6);
        EXPECT_NEAR(box.size.height, 90, 1e-6);
    }

    ScreenWorld world;
    std::shared_ptr<RecordingGameDelegate> delegate = std::make_shared<RecordingGameDelegate>();
    std::shared_ptr<GameViewController> game;
};

TEST(GameViewControllerTest, TheBoardFillsTheScreenUnderTheBarWithTheButtonsBelow) {
    for (const auto& device : {platform::DeviceProfile::phone(), platform::DeviceProfile::pad()}) {
        SCOPED_TRACE(device.name);
        GameHost host(2, device);
        auto& game = *host.game;
        const auto screen = host.world.screen.window().bounds();
        const auto safe = host.world.screen.window().screenSafeAreaInsets();
        EXPECT_EQ(game.view()->backgroundColor(), ui::Color::clear());
        EXPECT_EQ(game.contentView()->frame(), screen);
        EXPECT_EQ(game.boardViewController()->view()->frame(), screen);
        EXPECT_EQ(game.navigationBar()->frame().height(), 84 + safe.top);
        EXPECT_EQ(game.navigationBar()->titleItem(), nullptr);
        const auto skip = game.skipButton()->frame();
        const auto hints = game.hintsButton()->frame();
        EXPECT_NEAR(skip.minX(), screen.midX() + 40, 1e-9);
        EXPECT_NEAR(hints.maxX(), screen.midX() - 40, 1e-9);
        EXPECT_NEAR(skip.maxY(), screen.maxY() - safe.bottom - 10, 1e-9);
        EXPECT_NEAR(hints.maxY(), screen.maxY() - safe.bottom - 10, 1e-9);
        // The keys badge: 35 × 25 at the button's lower right, its number inside.
        const auto badge = game.hintsButton()->badgeView()->frame();
        EXPECT_EQ(badge.size, (ui::Size{35, 25}));
        EXPECT_NEAR(badge.maxY(), hints.height() / 2 + 2.5, 1e-9);
        EXPECT_NEAR(badge.midX(), hints.width() - 7.5, 1e-9);
        EXPECT_EQ(game.hintsButton()->hintsLabel()->frame(), ui::Rect::make(10, 0, 15, 25));
        EXPECT_EQ(game.hintsButton()->hintsLabel()->text(), "10");
        EXPECT_TRUE(ui::testing::looksLike(host.world.screen, "game-screen"));
        // At rest nothing repeats: what waits (the closing of font sizes no longer drawn) runs once and goes.
        const auto& loop = *host.world.screen.loop();
        for (int step = 0; step < 3 && loop.nextDeadline(); ++step) {
            host.world.advance(*loop.nextDeadline() - loop.clock().now() + 0.01);
        }
        EXPECT_FALSE(loop.nextDeadline());
    }
}

TEST(GameViewControllerTest, HintsFollowTheStoredPathAndPointAtRestartOffIt) {
    GameHost host;
    auto& world = host.world;
    // On the path: the first tap of the solution.
    world.tap(*host.game->hintsButton());
    host.expectHandOn(*host.board().boardView()->cellAt({1, 0}));
    EXPECT_EQ(world.keys(), 9);
    EXPECT_EQ(host.game->hintsButton()->hintsLabel()->text(), "9");
    EXPECT_EQ(host.delegate->reports, std::vector<std::string>{"key"});

    // A second press while the hint shows changes nothing.
    world.tap(*host.game->hintsButton());
    EXPECT_EQ(world.keys(), 9);

    // Any tap on the board removes it, even one where nothing moves.
    host.play({0, 0});
    EXPECT_EQ(host.hand()->superview(), nullptr);
    EXPECT_EQ(host.game->hintsController()->presentedHint(), std::nullopt);

    // Along the path, the next tap.
    host.play({1, 0});
    world.tap(*host.game->hintsButton());
    host.expectHandOn(*host.board().boardView()->cellAt({1, 1}));

    // Off the path (blue first, then orange), the hand goes to the restart item.
    host.play({0, 1});
    world.tap(*host.game->hintsButton());
    host.expectHandOn(host.restartItem());
    EXPECT_EQ(world.keys(), 7);

    // Restart takes the hand away; the next hint is the solution's first tap again.
    world.tap(host.restartItem());
    EXPECT_EQ(host.hand()->superview(), nullptr);
    EXPECT_TRUE(host.board().board().solution.pellwyn.empty());
    world.tap(*host.game->hintsButton());
    host.expectHandOn(*host.board().boardView()->cellAt({1, 0}));
    EXPECT_EQ(host.delegate->reports, (std::vector<std::string>{"key", "key", "key", "restart", "key"}));
}

TEST(GameViewControllerTest, AHintWithNothingToPointAtStillCountsAsShown) {
    // A start hint off the board (a catalogue slip): no hand is drawn, but the hint stands until the board
    // is tapped, so the hints button takes no key meanwhile.
    GameHost host;
    host.game->showStartHint({9, 9});
    EXPECT_EQ(host.hand()->superview(), nullptr);
    EXPECT_EQ(host.game->hintsController()->presentedHint(), Board::Hint::position({9, 9}));
    host.world.tap(*host.game->hintsButton());
    EXPECT_EQ(host.world.keys(), 10);
    host.play({0, 0});
    host.world.tap(*host.game->hintsButton());
    host.expectHandOn(*host.board().boardView()->cellAt({1, 0}));
    EXPECT_EQ(host.world.keys(), 9);
}

TEST(GameViewControllerTest, WithoutKeysTheKeysPopupComesAndItsVideoPaysTheKeys) {
    GameHost host;
    auto& world = host.world;
    world.setKeys(0);
    EXPECT_EQ(host.game->hintsButton()->hintsLabel()->text(), "0");
    world.tap(*host.game->hintsButton());
    world.advance(0.3);
    const auto popup = std::dynamic_pointer_cast<RewardPopup>(host.game->presentedViewController());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->item().videoPlacement.name, "keys");
    EXPECT_EQ(world.keys(), 0);
    EXPECT_EQ(host.hand()->superview(), nullptr) << "no hint without a key";
    EXPECT_TRUE(host.delegate->reports.empty());

    world.tap(*popup->watchButton());
    world.endVideo(VideoResult::watched);
    world.advance(0.3);
    EXPECT_EQ(host.game->presentedViewController(), nullptr);
    EXPECT_EQ(world.keys(), 5);
    EXPECT_EQ(host.game->hintsButton()->hintsLabel()->text(), "5") << "the badge follows keys paid elsewhere";
    EXPECT_EQ(host.hand()->superview(), nullptr) << "the player asks again for the hint";
}

// The screen runs on the loop of its services and hands their application events to its board: services
// without a loop are refused as it is made, keys stored on another thread reach the badge when that loop
// turns (not the installed main loop), and the board's portals hear the foreground from those events.
TEST(GameViewControllerTest, TheScreenRunsOnTheLoopAndEventsOfItsServices) {
    using namespace fixtures;
    const Board board = makeBoard({3, 3}, {figure(orange, up, {0, 2}, {0, 0})}, {portal({2, 0}, {2, 2})});
    ScreenWorld world;
    auto services = world.services();
    services.loop = nullptr;
    EXPECT_THROW(GameViewController(board, Background::clear(), services), std::invalid_argument);

    const auto loop = platform::RunLoop::makeManual();
    const auto events = platform::NotificationCenter::make();
    services.loop = loop;
    services.applicationEvents = events;
    auto game = std::make_shared<GameViewController>(board, Background::clear(), services);
    world.screen.window().setRootViewController(game);
    world.screen.layout();
    const auto& badge = *game->hintsButton()->hintsLabel();
    EXPECT_EQ(badge.text(), "10");
    std::thread elsewhere([&world] { world.setKeys(7); });
    elsewhere.join();
    world.advance(0.1);
    EXPECT_EQ(badge.text(), "10") << "nothing waits on the installed main loop";
    loop->runUntilIdle();
    EXPECT_EQ(badge.text(), "7");

    const auto portalCell =
        std::dynamic_pointer_cast<BoardPortalCell>(game->boardViewController()->boardView()->cellAt({2, 0}));
    ASSERT_NE(portalCell, nullptr);
    const auto swirl = [&portalCell] {
        return ui::TransformParts::of(portalCell->iconView()->presentation().transform).rotation;
    };
    world.advance(1);
    EXPECT_GT(std::abs(swirl()), 0.1);
    events->post(platform::AppNotification::willEnterForeground);
    world.advance(0);
    EXPECT_NEAR(swirl(), 0, 1e-6);
}

TEST(GameViewControllerTest, NoHintNoKey) {
    // A hint asked for once the played taps solve the board has nothing to show: nothing is spent.
    GameHost host(1);
    host.play({1, 1});
    host.play({1, 2});
    ASSERT_TRUE(host.board().board().isSolved());
    host.game->showPaidHint();
    EXPECT_EQ(host.world.keys(), 10);
    EXPECT_TRUE(host.delegate->reports.empty());
}

TEST(GameViewControllerTest, TheControlsRestOnceTheBoardIsSolved) {
    GameHost host(1);
    host.play({1, 1});
    host.world.tap(*host.board().boardView()->cellAt({1, 2}));
    host.world.advance(0.3);
    ASSERT_TRUE(host.board().board().isSolved());
    // During the celebration: skip, hints, restart and menu do nothing.
    for (const ui::View* control : {static_cast<const ui::View*>(host.game->skipButton().get()),
                                    static_cast<const ui::View*>(host.game->hintsButton().get()),
                                    &host.restartItem(), &host.menuItem()}) {
        host.world.tap(*control);
    }
    EXPECT_EQ(host.game->presentedViewController(), nullptr);
    EXPECT_EQ(host.world.keys(), 10);
    EXPECT_TRUE(host.board().board().isSolved());
    host.world.advance(5);
    EXPECT_EQ(host.delegate->reports, std::vector<std::string>{"solve"});
}

TEST(GameViewControllerTest, ASkipVideoWatchedSkipsAndOneClosedLeavesTheLevelAsItWas) {
    for (const auto result : {VideoResult::watched, VideoResult::closed}) {
        SCOPED_TRACE(RewardedVideoProvider::toString(result));
        GameHost host;
        host.play({1, 0});
        host.world.tap(*host.game->skipButton());
        const auto reward =
            std::dynamic_pointer_cast<AlertedRewardViewController>(host.game->presentedViewController());
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->placement(), (RewardedVideoPlacement{"level_skip", 15}));
        EXPECT_TRUE(host.game->view()->window()) << "the game stays under the loader";
        host.world.endVideo(result);
        host.world.advance(0.5);
        if (result == VideoResult::watched) {
            EXPECT_EQ(host.game->presentedViewController(), nullptr);
            EXPECT_EQ(host.delegate->reports, std::vector<std::string>{"skip"});
            continue;
        }
        // The failure alert: cancel goes back to the level as it was.
        auto alert = std::dynamic_pointer_cast<ui::AlertController>(reward->presentedViewController());
        ASSERT_TRUE(alert);
        alert->choose(alert->actions().front());
        host.world.advance(0.5);
        EXPECT_EQ(host.game->presentedViewController(), nullptr);
        EXPECT_TRUE(host.delegate->reports.empty());
        EXPECT_EQ(host.board().board().solution.pellwyn, (std::vector<Point>{{1, 0}}));
    }
}

TEST(GameViewControllerTest, AShownHintAndTheSkipLoaderLookAsTheirPicturesOnPhoneAndPad) {
    struct Case {
        const char* picture;
        std::function<void(GameHost&)> show;
    };
    const Case cases[] = {
        // The hand on the solution's first tap, (1, 0), caught at the bottom of its press (0.3 of a cycle).
        {"game-hint",
         [](GameHost& host) {
             host.world.tap(*host.game->hintsButton());
             EXPECT_EQ(host.game->hintsController()->presentedHint(), Board::Hint::position({1, 0}));
             host.expectHandOn(*host.board().boardView()->cellAt({1, 0}));
             host.world.advance(0.3 * GameHintAnimator::cycleDuration);
         }},
        // Over the level, its loader turning while the skip video loads.
        {"game-skip-loading",
         [](GameHost& host) {
             host.world.tap(*host.game->skipButton());
             host.world.advance(0.5);
             const auto reward =
                 std::dynamic_pointer_cast<AlertedRewardViewController>(host.game->presentedViewController());
             ASSERT_TRUE(reward);
             EXPECT_TRUE(reward->loadingView()->window());
             EXPECT_TRUE(host.game->view()->window()) << "the game stays under the loader";
         }},
    };
    for (const auto& c : cases) {
        for (const auto& device : {platform::DeviceProfile::phone(), platform::DeviceProfile::pad()}) {
            SCOPED_TRACE(std::string(c.picture) + " " + device.name);
            GameHost host(2, device);
            c.show(host);
            EXPECT_TRUE(ui::testing::looksLike(host.world.screen, c.picture));
        }
    }
}

} // namespace
} // namespace pellwyn
