/*
 * Drives the whole board builder on a headless screen, from the editor through the solution screen
 * to the share screen. A host struct owns the screen, the services and the scene, and its helpers
 * tap real views and advance the screen's time so that transitions and moves complete. Tests
 * publish a design to the editor's relay, press Done, solve the board by tapping its cells, and
 * then check the navigation stack, the scene's board and the recorded reports. The steps depend on
 * each other: taps are only played once the solution screen is on top, and the share screen
 * appears only after the fireworks have run.
 */
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Core/ScopedEnvironmentVariable.hpp"
#include "Platform/UI/ActivityViewController.hpp"
#include "Platform/UI/AlertController.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/ClickSound.hpp"
#include "Sources/Common/Model/Board/BoardCoding.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildScene.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"
#include "Tests/Support/Services/RecordingSoundService.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Directory.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using namespace fixtures;
using platform::ScopedEnvironmentVariable;
using platform::testing::ScratchFolder;
using testing::ScreenWorld;
using ui::testing::TestScreen;

// Counts how often the scene says it is finished. It does nothing else, so the scene stays
// installed and a test can go on using the builder after a finish.
class RecordingSceneDelegate final : public BoardBuildSceneDelegate {
public:
    void boardBuildSceneDidFinish(BoardBuildScene&) override { ++finishes; }
    int finishes = 0;
};

// Orange walks up from (1, 4) to its finish at (1, 2): two taps on it solve the board.
Board walkUpDesign() {
    // Points are column then row, with rows growing downwards, so "up" lowers the second number: a
    // tap at (1, 4) moves the figure to (1, 3), and a tap there moves it to (1, 2). The barrier at
    // (0, 0) is off that path and gives tests a cell where a tap has no effect.
    return makeBoard({3, 5}, {figure(orange, up, {1, 4}, {1, 2})}, {barrier({0, 0})});
}

// The builder scene filling a headless screen, saving into a documents folder of its own.
struct SceneHost {
    explicit SceneHost(const platform::DeviceProfile& device = platform::DeviceProfile::phone())
        : scope(device), dataHome("pellwyn-builder"),
          dataHomeVariable("XDG_DATA_HOME", dataHome.path().string()), screen(device),
          sounds(std::make_shared<testing::RecordingSoundService>()),
          delegate(std::make_shared<RecordingSceneDelegate>()) {
        BoardBuildScene::Services services;
        // Called by the scene whenever it needs board services. Every call makes a new random
        // source from the same seed, so what one board draws from it does not shift the values the
        // next one gets.
        services.board = [sounds = sounds, events = screen.loop()->notificationCenter()] {
            return BoardViewController::Services{
                sounds, Percent(0.5), {std::make_shared<platform::SeededRandom>(5), events}};
        };
        // The documents path is looked up when this runs, not when the host is built, so the
        // environment variable must still be set at that time. It is, because the variable is a
        // member of the host.
        services.share = [] {
            return BoardBuildShareViewController::Services{Files::live(), path(Directory::documents),
                                                           ShareService{}};
        };
        // Unlike the two factories above, these are plain values, made once and handed over with
        // the screen's own loop, so advancing the screen also drives the editor.
        services.editor = {
            screen.loop(),
            {std::make_shared<platform::SeededRandom>(3), screen.loop()->notificationCenter()}};
        scene = std::make_shared<BoardBuildScene>(services);
        scene->setDelegate(delegate);
        screen.window().setRootViewController(scene);
        screen.layout();
    }

    // Reaches the editor through the scene and not through the stack, so it also works while
    // another screen covers it.
    BoardBuildViewController& editor() const { return *scene->buildViewController(); }
    const std::vector<std::shared_ptr<ui::ViewController>>& stack() const {
        return scene->navigator()->viewControllers();
    }
    // Gives null when the top screen is of another type, which lets tests use it both to fetch a
    // screen and to check that it is not shown yet.
    template <class Screen>
    std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(scene->navigator()->topViewController());
    }
    // The layout comes first because the tap point is worked out from the view's current frame; a
    // stale frame would send the tap elsewhere. Settling afterwards lets any transition the tap
    // started finish before the caller looks at the result.
    void tap(const ui::View& view) {
        screen.layout();
        screen.tap(ScreenWorld::centre(view));
        settle();
    }
    // Lets transitions and animations end.
    void settle(double seconds = 1.0) { screen.advance(seconds); }

    // The fireworks, then the push of the next screen.
    void celebrate() {
        // The time is advanced in two steps so that a push started at the end of the first one
        // gets a full second of its own to complete.
        settle(4);
        settle(1);
    }

    // Publishes straight to the relay in place of picking tiles, so a test can also set up boards
    // with overlaps or tiles outside the size.
    void design(const Board& board) { editor().viewModel()->boardRelay.accept(board); }
    void pressDone() { tap(*editor().doneButton()); }
    // The walk-up design checked, and the solution screen shown for it.
    std::shared_ptr<BoardBuildSolutionViewController> showSolution() {
        // The design has to be published before Done is pressed, since Done checks the value the
        // relay holds. If the check fails, an alert is presented and this returns null.
        design(walkUpDesign());
        pressDone();
        return top<BoardBuildSolutionViewController>();
    }

    // Taps a board point on the solution screen and lets the move play.
    void play(const Point& point) {
        // A failed assertion here only leaves this helper, not the test that called it, so the
        // caller's later checks still run.
        auto solution = top<BoardBuildSolutionViewController>();
        ASSERT_NE(solution, nullptr);
        screen.layout();
        screen.tap(ScreenWorld::centre(*solution->boardViewController()->boardView()->cellAt(point)));
        // Long enough for a move but shorter than the celebration: after the solving tap the share
        // screen is not on top yet.
        settle(0.5);
    }

    // Members are built in this order and destroyed in reverse. The folder precedes the variable
    // that takes its path, and both precede the scene that saves there; the scene goes away first,
    // while its screen and services still exist.
    platform::ScopedDevice scope;
    ScratchFolder dataHome;
    ScopedEnvironmentVariable dataHomeVariable;
    TestScreen screen;
    std::shared_ptr<testing::RecordingSoundService> sounds;
    std::shared_ptr<RecordingSceneDelegate> delegate;
    std::shared_ptr<BoardBuildScene> scene;
};

TEST(BoardBuildSceneTest, DoneChecksTheDesignAndListsWhatIsWrong) {
    struct Case {
        std::string name;
        Board design;
        // Empty: the design goes on to the solution screen.
        std::string message;
    };
    // Several issues are joined by line breaks in a fixed order: solved, no figures, outside,
    // overlapped, repeated. In the last case the finish (0, 7) lies below the five rows, the
    // barrier covers the finish (1, 2), and blue appears twice, which gives three lines.
    const std::vector<Case> cases{
        {"the empty board", makeBoard({3, 5}, {}),
         "The board is already solved\nThe board has no figures on it"},
        {"one unsolved figure", walkUpDesign(), ""},
        {"unsolved and overlapping",
         makeBoard({3, 5}, {figure(orange, up, {1, 4}, {1, 2})}, {barrier({1, 2})}),
         "Some tiles are overlapped"},
        // A figure on its own finish counts as two tiles on one cell.
        {"already solved", makeBoard({3, 5}, {figure(orange, up, {0, 0}, {0, 0})}),
         "The board is already solved\nSome tiles are overlapped"},
        {"unsolved and repeated",
         makeBoard({3, 5}, {figure(violet, up, {0, 4}, {0, 2}), figure(violet, left, {1, 4}, {1, 2})}),
         "The same figures were found several times"},
        {"outside, overlapping and repeated",
         makeBoard({3, 5}, {figure(blue, up, {0, 4}, {0, 7}), figure(blue, up, {1, 4}, {1, 2})},
                   {barrier({1, 2})}),
         "Some tiles are placed outside the board\nSome tiles are overlapped\n"
         "The same figures were found several times"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, so that an alert or a pushed screen cannot carry over into the
        // next one.
        SceneHost host;
        host.design(c.design);
        host.pressDone();
        const auto alert =
            std::dynamic_pointer_cast<ui::AlertController>(host.scene->presentedViewController());
        if (c.message.empty()) {
            EXPECT_EQ(alert, nullptr);
            ASSERT_EQ(host.stack().size(), 2u);
            const auto solution = host.top<BoardBuildSolutionViewController>();
            ASSERT_NE(solution, nullptr);
            EXPECT_EQ(solution->boardViewController()->originalBoard(), c.design);
            EXPECT_EQ(host.scene->board(), c.design);
            continue;
        }
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->alertTitle(), "Board has some issues");
        EXPECT_EQ(alert->message(), c.message);
        ASSERT_EQ(alert->actions().size(), 1u);
        EXPECT_EQ(alert->actions()[0]->title(), "OK");
        EXPECT_EQ(host.stack().size(), 1u);
        // A refused design is not taken over by the scene, whose board is still the default one.
        EXPECT_EQ(host.scene->board(), Board{});
        // The designer stays on the editor with the design as it was.
        EXPECT_EQ(host.editor().viewModel()->boardRelay.value(), c.design);
    }
}

// Three taps on the figure are played in total, but only the two after the restart may be stored:
// the first (1, 4) is dropped, leaving (1, 4) and (1, 3).
TEST(BoardBuildSceneTest, ASolvedDesignIsSavedWithTheTapsPlayedSinceTheLastRestart) {
    SceneHost host;
    host.design(walkUpDesign());
    host.pressDone();
    host.play({1, 4});
    host.play({0, 0}); // a barrier: nothing changes, nothing is recorded
    host.top<BoardBuildSolutionViewController>()->restart();
    host.play({1, 4});
    host.play({1, 3});
    // The board is solved by now, but the fireworks still run, so the push has not happened.
    EXPECT_EQ(host.top<BoardBuildShareViewController>(), nullptr);
    host.celebrate();
    const auto share = host.top<BoardBuildShareViewController>();
    ASSERT_NE(share, nullptr);
    Board expected = walkUpDesign();
    expected.solution = BoardHistory{{{1, 4}, {1, 3}}};
    EXPECT_EQ(share->board(), expected);
    EXPECT_EQ(host.scene->board(), expected);
    EXPECT_EQ(host.stack().size(), 3u);

    // Back goes straight to the editor, design untouched.
    host.tap(*share->backButton());
    // Comparing the whole stack shows that the solution screen was removed as well, not just the
    // share screen.
    EXPECT_EQ(host.stack(),
              (std::vector<std::shared_ptr<ui::ViewController>>{host.scene->buildViewController()}));
    EXPECT_EQ(host.editor().viewModel()->boardRelay.value(), walkUpDesign());
    EXPECT_EQ(host.delegate->finishes, 0);
}

TEST(BoardBuildSceneTest, TheRestartItemPutsTheBoardBackAndForgetsTheTapsPlayed) {
    SceneHost host;
    const auto solution = host.showSolution();
    ASSERT_NE(solution, nullptr);
    const auto& played = *solution->boardViewController();
    host.play({1, 4});
    EXPECT_EQ(played.board().figures[0].position, (Point{1, 3}));
    EXPECT_EQ(played.board().solution, (BoardHistory{{{1, 4}}}));

    // Drops the sound of the move just played, so that the comparison below sees only what the
    // restart item causes.
    host.sounds->played.clear();
    host.tap(*solution->navigationBar()->rightItem()->view());
    EXPECT_EQ(played.board(), walkUpDesign());
    EXPECT_EQ(host.sounds->sounds(), std::vector<Sound>{sounds::click()});
    EXPECT_EQ(host.stack().size(), 2u);

    // Only what is played after the restart becomes the solution.
    host.play({1, 4});
    host.play({1, 3});
    host.celebrate();
    ASSERT_NE(host.top<BoardBuildShareViewController>(), nullptr);
    EXPECT_EQ(host.scene->board().solution, (BoardHistory{{{1, 4}, {1, 3}}}));
}

TEST(BoardBuildSceneTest, BackFromTheSolutionScreenReturnsToTheEditor) {
    SceneHost host;
    // Held weakly so that the test does not keep the screen alive itself. The pointer locked for
    // the tap is gone at the end of that statement, and the last check then proves that the scene
    // let go of the screen too.
    const std::weak_ptr<BoardBuildSolutionViewController> solution = host.showSolution();
    host.tap(*solution.lock()->navigationBar()->leftItem()->view());
    EXPECT_EQ(host.stack().size(), 1u);
    EXPECT_TRUE(solution.expired());
}

TEST(BoardBuildSceneTest, OnlyOneRightSolutionFromTheShownSolutionScreenIsTaken) {
    SceneHost host;
    const auto solution = host.showSolution();
    ASSERT_NE(solution, nullptr);
    auto& scene = *host.scene;
    testing::ScopedErrorTracker errors;

    // Taps that do not solve the design are refused and reported once; a screen that is not the one shown
    // is ignored.
    scene.boardBuildSolutionViewControllerDidSolve(*solution, BoardHistory{{{1, 4}}});
    // One tap leaves the figure at (1, 3), one short of its finish.
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].domain, "[Assertion]: Builder Solution Does Not Solve The Board");
    EXPECT_EQ(errors.reports()[0].parameters.at("message"), "The board has wrong solution");
    // Its taps would solve the design, so only its not being the shown screen can be the reason it
    // is ignored.
    auto stray = std::make_shared<BoardBuildSolutionViewController>(
        walkUpDesign(), BoardViewController::Services{host.sounds, Percent(0), {}});
    scene.boardBuildSolutionViewControllerDidSolve(*stray, BoardHistory{{{1, 4}, {1, 3}}});
    host.settle();
    EXPECT_EQ(host.stack().size(), 2u);

    // Solved, tapped on and restarted during the fireworks, and solved again: one share screen, with the
    // taps that solved it first.
    host.play({1, 4});
    host.play({1, 3});
    host.play({1, 2});
    solution->restart();
    host.play({1, 4});
    host.play({1, 3});
    host.celebrate();
    // The second celebration gives the later solve time to push a screen of its own, which the
    // stack size would then reveal.
    host.celebrate();
    ASSERT_EQ(host.stack().size(), 3u);
    EXPECT_EQ(host.scene->board().solution, (BoardHistory{{{1, 4}, {1, 3}}}));
    // The solution screen now lies beneath the share screen, so even a right solution from it
    // neither pushes again nor adds a report.
    scene.boardBuildSolutionViewControllerDidSolve(*solution, BoardHistory{{{1, 4}, {1, 3}}});
    host.settle();
    EXPECT_EQ(host.stack().size(), 3u);
    EXPECT_EQ(errors.reports().size(), 1u);
}

TEST(BoardBuildSceneTest, AReportAfterLeavingTheSolutionScreenIsIgnored) {
    SceneHost host;
    // Keeping this pointer lets the test report from the screen after it has been popped.
    const auto solution = host.showSolution();
    solution->cancel();
    host.settle();
    host.scene->boardBuildSolutionViewControllerDidSolve(*solution, BoardHistory{{{1, 4}, {1, 3}}});
    host.settle();
    EXPECT_EQ(host.stack().size(), 1u);
    EXPECT_EQ(host.scene->board().solution, BoardHistory{});
}

TEST(BoardBuildSceneTest, MenuAndShareDoneLeaveTheBuilder) {
    SceneHost host;
    host.tap(*host.editor().menuButton());
    EXPECT_EQ(host.delegate->finishes, 1);

    host.design(walkUpDesign());
    host.pressDone();
    host.play({1, 4});
    host.play({1, 3});
    host.celebrate();
    const auto share = host.top<BoardBuildShareViewController>();
    ASSERT_NE(share, nullptr);
    host.tap(*share->doneButton());
    // One finish from the menu and one from the share screen's Done.
    EXPECT_EQ(host.delegate->finishes, 2);
}

TEST(BoardBuildSceneTest, EachScreenDrawsOnPhoneAndPad) {
    for (const auto& device : {platform::DeviceProfile::phone(), platform::DeviceProfile::pad()}) {
        SCOPED_TRACE(device.name);
        SceneHost host(device);
        auto& editor = host.editor();
        for (const int row : {1, 0, 3, 4, 6, 7}) {
            // Calls the picker's selection handler directly, so rows can be chosen without first
            // scrolling their cells into view.
            editor.tilesPickerView()->collectionViewDidSelectItem(*editor.tilesPickerView()->collectionView(),
                                                                  ui::IndexPath::make(row));
        }
        host.tap(*editor.boardView()->cellAt({1, 0}));
        // The border pixel checked further down only means something if this cell is selected.
        ASSERT_EQ(editor.viewModel()->selectedPositionRelay.value(), (Point{1, 0}));
        EXPECT_TRUE(ui::testing::looksLike(host.screen, "builder-editor"));
        const auto ground = palette::ground();
        // Converting to no view gives window coordinates, which is what reading a screen pixel
        // takes.
        const ui::Rect picker =
            editor.tilesPickerView()->convert(editor.tilesPickerView()->bounds(), nullptr);
        const ui::Rect controls = editor.controlsView()->convert(editor.controlsView()->bounds(), nullptr);
        EXPECT_TRUE(ui::testing::near(host.screen.pixel({picker.minX() + 4, picker.midY()}), ground));
        EXPECT_TRUE(ui::testing::near(host.screen.pixel({controls.maxX() - 4, controls.minY() + 4}), ground));
        // The selected cell's border, on its left edge.
        const auto& selected = *editor.boardView()->cellAt({1, 0});
        const ui::Rect cell = selected.convert(selected.bounds(), nullptr);
        EXPECT_TRUE(ui::testing::near(host.screen.pixel({cell.minX() + 1, cell.midY()}), ground, 0.05));

        // Replaces the tiles picked above with a design that two known taps solve.
        host.design(walkUpDesign());
        host.pressDone();
        EXPECT_TRUE(ui::testing::looksLike(host.screen, "builder-solution"));
        host.play({1, 4});
        host.play({1, 3});
        host.celebrate();
        ASSERT_NE(host.top<BoardBuildShareViewController>(), nullptr);
        host.top<BoardBuildShareViewController>()->filenameField()->setText("level41");
        EXPECT_TRUE(ui::testing::looksLike(host.screen, "builder-share"));
        EXPECT_TRUE(
            ui::testing::near(host.screen.pixel({4, host.screen.window().bounds().height() / 2}), ground));
    }
}

} // namespace
} // namespace pellwyn
