/*
 * Plays boards through the board view controller on a headless screen and checks what is shown,
 * what sounds and what the delegate hears. A tap is reported to the delegate first and then
 * applied to the board; when the solving tap's animation ends, the win sounds and fireworks start,
 * and the solution is reported after them. ControllerHost joins the controller to a recording
 * sound service and delegate, so a test taps points, advances the clock and compares the records.
 * Tests that probe pixels advance the clock first, then render, then read. The level tests replay
 * each stored solution this way.
 */
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/UI/VectorAnimationView.hpp"
#include "Sources/Scenes/Game/Animations/BoardSounds.hpp"
#include "Sources/Scenes/Game/Board/BoardViewController.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardBarrierCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardFinishCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardRotatorCell.hpp"
#include "Sources/Scenes/Game/Board/Items/FigureSkin.hpp"
#include "Sources/Services/Levels/Level.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Services/RecordingSoundService.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace pellwyn {
namespace {

using namespace fixtures;
using testing::RecordingSoundService;
using ui::testing::TestScreen;

// Keeps the controller's reports in the order they arrive. The length of the solution has to be
// read inside the tap callback: later on it would no longer show whether the report came before
// the move.
class RecordingControllerDelegate final : public BoardViewControllerDelegate {
public:
    void boardViewControllerDidSolve(BoardViewController&, const BoardHistory& solution) override {
        solutions.push_back(solution);
    }
    void boardViewControllerDidTap(BoardViewController& controller, const Point& point) override {
        taps.push_back(point);
        // Reported before the tap is applied.
        solutionLengthsAtTap.push_back(controller.board().solution.pellwyn.size());
    }

    std::vector<BoardHistory> solutions;
    std::vector<Point> taps;
    // Runs parallel to taps: the entry at an index is the number of moves recorded before that
    // tap, so two successful moves give 0 and 1.
    std::vector<std::size_t> solutionLengthsAtTap;
};

// A board view controller filling a headless screen, with recorded sounds and a delegate.
struct ControllerHost {
    explicit ControllerHost(const Board& board, double progress = 0.5,
                            const platform::DeviceProfile& device = platform::DeviceProfile::phone())
        : scope(device), screen(device), sounds(std::make_shared<RecordingSoundService>()),
          delegate(std::make_shared<RecordingControllerDelegate>()) {
        controller = std::make_shared<BoardViewController>(
            board, Background::image(ui::Image::named("blue_background")),
            BoardViewController::Services{
                sounds,
                Percent(progress),
                {std::make_shared<platform::SeededRandom>(11), screen.loop()->notificationCenter()}});
        controller->setDelegate(delegate);
        screen.window().setRootViewController(controller);
        // Cells need their sizes before centreOf can find a point to touch, so the layout pass
        // belongs to the set-up.
        screen.layout();
    }

    // The centre of a board point's tile on screen.
    ui::Point centreOf(const Point& point) const {
        // Converting to a null view gives window coordinates, the ones that touches and pixel
        // probes use.
        const auto cell = controller->boardView()->cellAt(point);
        return cell->convert(ui::Point{cell->bounds().width() / 2, cell->bounds().height() / 2}, nullptr);
    }

    // Taps a board point with a finger, then lets its animation play out.
    void play(const Point& point, double settle = 0.75) {
        screen.tap(centreOf(point));
        // The default of 0.75 s leaves ample room for a slide of one cell, which takes about 0.2
        // s.
        screen.advance(settle);
    }

    // Fireworks are recognised by their type among the direct subviews of the controller's view.
    // Animation views nested deeper, such as those inside the creature, are not counted.
    std::size_t fireworksCount() const {
        std::size_t count = 0;
        for (const auto& view : controller->view()->subviews()) {
            count += std::dynamic_pointer_cast<ui::VectorAnimationView>(view) != nullptr;
        }
        return count;
    }

    // The order matters to callers: the haptic comes first and the audible effect second, and
    // winCount picks the second by index.
    const std::vector<Sound> winSounds() const {
        return {Sound::haptic(HapticEvent::notification(sdk::NotificationFeedbackType::success)),
                sounds::effect("win", "mp3", 0.5f)};
    }

    // Only the audible effect is counted, so one celebration adds one, not two.
    std::size_t winCount() const {
        std::size_t count = 0;
        for (const auto& sound : sounds->sounds()) {
            count += sound == winSounds()[1];
        }
        return count;
    }

    // Destruction runs backwards through this list: the controller goes first, then the records,
    // the screen and at last the device scope it was built under.
    platform::ScopedDevice scope;
    TestScreen screen;
    std::shared_ptr<RecordingSoundService> sounds;
    std::shared_ptr<RecordingControllerDelegate> delegate;
    std::shared_ptr<BoardViewController> controller;
};

// Orange walks up two cells to its finish.
Board twoStepBoard() {
    // Points are x, then y growing downwards, so up leads from {1, 3} over {1, 2} to {1, 1}. The
    // barrier and the rotator stand outside column 1 and do not touch the route.
    return makeBoard({3, 4}, {figure(orange, up, {1, 3}, {1, 1})},
                     {barrier({0, 0}), staticRotator({2, 0}, down)});
}

TEST(BoardViewControllerTest, TheBoardSitsInTheCreatureAboveItsBottomInset) {
    struct Case {
        platform::DeviceProfile device;
        double inset;
    };
    for (const auto& c :
         {Case{platform::DeviceProfile::phone(), 75}, Case{platform::DeviceProfile::pad(), 100}}) {
        SCOPED_TRACE(c.device.name);
        ControllerHost host(twoStepBoard(), 0.5, c.device);
        auto& controller = *host.controller;
        const auto& creature = *controller.creatureView();
        EXPECT_EQ(creature.contentInsets().bottom, c.inset);
        EXPECT_EQ(creature.superview(), controller.view().get());
        EXPECT_EQ(creature.frame(), controller.view()->bounds());
        EXPECT_EQ(controller.boardView()->superview(), creature.contentView().get());
        const ui::Rect body = creature.bodyView()->convert(creature.bodyView()->bounds(), nullptr);
        const ui::Rect board = controller.boardView()->convert(controller.boardView()->bounds(), nullptr);
        // Both rectangles are in window coordinates, so they compare directly: the board stands on
        // the inset, 75 or 100 points above the body's lower edge.
        EXPECT_NEAR(board.maxY(), body.maxY() - c.inset, 1e-6);
        EXPECT_EQ(board.width(), body.width());
        EXPECT_EQ(controller.view()->backgroundColor(), ui::Color::clear());
        EXPECT_EQ(creature.bloom(), Percent(0.5));
    }
}

TEST(BoardViewControllerTest, TapsThatChangeNothingAreReportedButNotRecorded) {
    // Orange at {1, 3} faces the barrier at {1, 2}, so tapping it cannot move it.
    ControllerHost host(makeBoard({3, 4},
                                  {figure(orange, up, {1, 3}, {1, 1}), figure(blue, left, {0, 2}, {2, 2})},
                                  {barrier({1, 2}), staticRotator({2, 0}, down)}));
    // A copy taken before the taps. The solution is part of a board, so the comparison below also
    // shows that no tap was recorded.
    const Board before = host.controller->board();
    // An empty cell, a blocked figure, a static rotator, a barrier.
    for (const Point point : {Point{2, 3}, Point{1, 3}, Point{2, 0}, Point{1, 2}}) {
        host.play(point);
    }
    EXPECT_EQ(host.delegate->taps, (std::vector<Point>{{2, 3}, {1, 3}, {2, 0}, {1, 2}}));
    EXPECT_EQ(host.controller->board(), before);
    EXPECT_TRUE(host.sounds->played.empty());
    EXPECT_TRUE(host.delegate->solutions.empty());
}

TEST(BoardViewControllerTest, ASolvedBoardIsCelebratedAfterItsAnimationThenReportedOnce) {
    ControllerHost host(twoStepBoard());
    host.play({1, 3});
    // The first move has played out, but this tap is not followed by any waiting, so the clock
    // stands at the start of the solving slide.
    host.screen.tap(host.centreOf({1, 2}));
    EXPECT_TRUE(host.controller->board().isSolved());
    EXPECT_EQ(host.delegate->solutionLengthsAtTap, (std::vector<std::size_t>{0, 1}));
    // Solved in the model, not yet celebrated: the slide still runs.
    EXPECT_EQ(host.winCount(), 0u);
    // The two steps close in on the end of the slide: at 0.19 s it still runs, at 0.21 s it has
    // ended and the celebration has begun.
    host.screen.advance(0.19);
    EXPECT_EQ(host.winCount(), 0u);
    host.screen.advance(0.02);
    // One drop for each move, then the win: the second drop has to come before the haptic and the
    // win effect.
    EXPECT_EQ(host.sounds->sounds(),
              (std::vector<Sound>{sounds::drop(), sounds::drop(), host.winSounds()[0], host.winSounds()[1]}));
    EXPECT_EQ(host.fireworksCount(), 1u);
    // The report waits for the fireworks, so the delegate knows of nothing but the taps yet.
    EXPECT_TRUE(host.delegate->solutions.empty());

    // The player keeps tapping while the fireworks play: the taps are reported but a solved board takes
    // none (orange would leave its finish), and nothing is celebrated or reported again.
    const auto solved = host.controller->board();
    host.screen.tap(host.centreOf({1, 1}));
    host.screen.advance(0.5);
    host.screen.tap(host.centreOf({1, 0}));
    host.screen.advance(0.5);
    EXPECT_EQ(host.delegate->taps, (std::vector<Point>{{1, 3}, {1, 2}, {1, 1}, {1, 0}}));
    EXPECT_EQ(host.controller->board(), solved);
    EXPECT_TRUE(host.controller->isSolved());
    // The fireworks have ended by now. The reported history holds the two moves that solved the
    // board, without the two taps made afterwards.
    host.screen.advance(3);
    EXPECT_EQ(host.delegate->solutions, (std::vector<BoardHistory>{BoardHistory{{{1, 3}, {1, 2}}}}));
    EXPECT_EQ(host.winCount(), 1u);
    EXPECT_EQ(host.fireworksCount(), 1u);

    // A restart clears it: the board can be won and reported again.
    host.controller->restart();
    // A restart puts new figure views in place, so a layout pass comes before the next point is
    // looked up.
    host.screen.layout();
    EXPECT_TRUE(host.controller->board().solution.pellwyn.empty());
    EXPECT_FALSE(host.controller->isSolved());
    host.play({1, 3});
    host.play({1, 2});
    host.screen.advance(3);
    EXPECT_EQ(host.winCount(), 2u);
    EXPECT_EQ(host.delegate->solutions.size(), 2u);
}

TEST(BoardViewControllerTest, TheCelebrationWaitsForTheSolvingTapsOwnAnimation) {
    // The second tap solves the board while the first one's move still plays: the end of the first
    // animation is not the moment to celebrate.
    ControllerHost host(twoStepBoard());
    host.screen.tap(host.centreOf({1, 3}));
    host.screen.advance(0.1);
    host.screen.tap(host.centreOf({1, 2}));
    ASSERT_TRUE(host.controller->isSolved());
    // The first move runs from 0 to about 0.2 s, the second from 0.1 to about 0.3 s. This stops at
    // 0.25 s, between the two ends; the next step reaches 0.35 s, past both.
    host.screen.advance(0.15);
    EXPECT_EQ(host.winCount(), 0u) << "celebrated when the first move ended";
    host.screen.advance(0.1);
    EXPECT_EQ(host.winCount(), 1u);
    host.screen.advance(3);
    EXPECT_EQ(host.delegate->solutions, (std::vector<BoardHistory>{BoardHistory{{{1, 3}, {1, 2}}}}));
}

TEST(BoardViewControllerTest, ARestartKeepsOnlyTheTapsPlayedAfterIt) {
    // The last argument is a stored solution of three moves, which lead orange from {1, 4} to its
    // finish at {1, 1}.
    ControllerHost host(
        makeBoard({3, 5}, {figure(orange, up, {1, 4}, {1, 1})}, {}, {{1, 4}, {1, 3}, {1, 2}}));
    // The stored solution is gone once the view has loaded.
    EXPECT_TRUE(host.controller->board().solution.pellwyn.empty());
    // The original board keeps its stored solution, while the played one starts empty; otherwise
    // new taps would be added to the old ones.
    EXPECT_EQ(host.controller->originalBoard().solution.pellwyn.size(), 3u);
    host.play({1, 4});
    host.play({1, 3});
    // A tap on an empty cell leaves no trace in the solution checked next.
    host.play({0, 0});
    EXPECT_EQ(host.controller->board().solution.pellwyn, (std::vector<Point>{{1, 4}, {1, 3}}));
    // Holding the old view keeps it alive, so its address cannot be reused and a different pointer
    // after the restart really means a different view.
    const auto oldFigure = host.controller->boardView()->figureViews().at(0);

    host.controller->restart();
    host.screen.layout();
    EXPECT_NE(host.controller->boardView()->figureViews().at(0), oldFigure);
    EXPECT_EQ(host.controller->board().figures, host.controller->originalBoard().figures);
    host.play({1, 4});
    host.play({1, 3});
    host.play({1, 2});
    host.screen.advance(3);
    EXPECT_EQ(host.delegate->solutions, (std::vector<BoardHistory>{BoardHistory{{{1, 4}, {1, 3}, {1, 2}}}}));
}

// What a board view shows: every figure view (its figure and where it is drawn) and every cell (its kind
// and the state it shows), random grid decorations aside.
struct ShownBoard {
    struct ShownFigure {
        Figure figure;
        ui::LayerState view;
        ui::LayerState image;
        bool operator==(const ShownFigure&) const = default;
    };
    // The optional parts are filled only for the kind of cell they belong to: bush for a barrier,
    // rotator and icon for a rotator.
    struct ShownCell {
        // The text comes from typeid and may differ between compilers, so it is fit only for
        // comparing boards within one run.
        std::string kind;
        ui::LayerState view;
        std::optional<BoardBarrierCell::State> bush;
        std::optional<Rotator> rotator;
        std::optional<ui::LayerState> icon;
        bool operator==(const ShownCell&) const = default;
    };
    std::vector<ShownFigure> figures;
    std::vector<ShownCell> cells;
    bool operator==(const ShownBoard&) const = default;

    static ShownBoard of(const BoardView& view) {
        ShownBoard shown;
        // The presentation is recorded, not the final state, so an animation still running or left
        // over from before a restart shows up as a difference.
        for (const auto& figureView : view.figureViews()) {
            shown.figures.push_back(
                {figureView->figure(), figureView->presentation(), figureView->imageView().presentation()});
        }
        view.matrixView()->cells().forEach([&](const std::shared_ptr<BoardCell>& cell) {
            // Applied to a reference to a polymorphic class, typeid gives the cell's real type;
            // asked of the shared pointer, it would give the same answer for all cells.
            const BoardCell& base = *cell;
            ShownCell entry{typeid(base).name(), cell->presentation(), {}, {}, {}};
            if (const auto bush = std::dynamic_pointer_cast<BoardBarrierCell>(cell)) {
                entry.bush = bush->state();
            }
            if (const auto rotator = std::dynamic_pointer_cast<BoardRotatorCell>(cell)) {
                entry.rotator = rotator->rotator();
                entry.icon = rotator->iconView()->presentation();
            }
            shown.cells.push_back(std::move(entry));
        });
        return shown;
    }
};

TEST(BoardViewControllerTest, ARestartDuringAMoveShowsTheFreshBoardAndTakesTaps) {
    struct Case {
        const char* move;
        Board board;
        Point tap;
    };
    const Case cases[] = {
        {"slide", makeBoard({3, 4}, {figure(orange, up, {1, 3}, {1, 0})}), {1, 3}},
        {"gate",
         makeBoard({4, 4}, {figure(orange, up, {0, 3}, {0, 0}), figure(blue, left, {3, 0}, {0, 3})},
                   {gate({0, 2}, {2, 0})}),
         {0, 3}},
        {"portal", makeBoard({4, 4}, {figure(orange, up, {0, 3}, {3, 3})}, {portal({0, 2}, {3, 1})}), {0, 3}},
        {"rotator under a figure",
         makeBoard({4, 4}, {figure(orange, up, {0, 3}, {0, 0})}, {staticRotator({0, 2}, right)}),
         {0, 3}},
        {"tapped rotator",
         makeBoard({3, 3}, {figure(orange, down, {0, 0}, {0, 2})}, {dynamicRotator({1, 1}, up)}),
         {1, 1}},
    };
    for (const auto& c : cases) {
        // A slide of one cell takes about 0.2 s, so the restart falls at its very start, half-way
        // and just before its end.
        for (const double restartAfter : {0.0, 0.1, 0.19}) {
            SCOPED_TRACE(std::string(c.move) + ", restart after " + std::to_string(restartAfter) + " s");
            ControllerHost host(c.board);
            // A second host with the same board and seed that is never restarted: it shows what
            // the restarted one has to look like.
            ControllerHost fresh(c.board);
            host.screen.tap(host.centreOf(c.tap));
            // Had the tap not been accepted, there would be no move to interrupt and the case
            // would prove nothing.
            ASSERT_EQ(host.controller->board().solution.pellwyn.size(), 1u);
            host.screen.advance(restartAfter);
            host.controller->restart();
            // Long enough for the interrupted move to end if it were still alive, so a late
            // completion acting on the new board would show in the comparison.
            host.screen.advance(1.5);
            fresh.screen.advance(1.5);
            EXPECT_EQ(ShownBoard::of(*host.controller->boardView()),
                      ShownBoard::of(*fresh.controller->boardView()));

            // The same tap on the restarted board plays as on a fresh one.
            host.play(c.tap, 1.5);
            fresh.play(c.tap, 1.5);
            Board played = host.controller->board();
            EXPECT_EQ(played, fresh.controller->board());
            // A recorded tap alone would make the boards differ. With the starting solution put
            // back, the remaining difference must lie in the pieces, so the tap really moved or
            // turned something.
            played.solution = c.board.solution;
            EXPECT_NE(played, c.board);
            EXPECT_EQ(ShownBoard::of(*host.controller->boardView()),
                      ShownBoard::of(*fresh.controller->boardView()));
        }
    }
}

TEST(BoardViewControllerTest, NoReportWithoutADelegateOrAfterTheControllerIsGone) {
    {
        ControllerHost host(twoStepBoard());
        host.controller->setDelegate({});
        host.play({1, 3});
        host.play({1, 2});
        host.screen.advance(3);
        // Still celebrated.
        EXPECT_EQ(host.winCount(), 1u);
        EXPECT_TRUE(host.delegate->solutions.empty());
    }
    {
        ControllerHost host(twoStepBoard());
        std::weak_ptr<BoardViewController> weak = host.controller;
        host.play({1, 3});
        host.play({1, 2});
        // The solving move has had its 0.75 s, so the celebration has begun and the report is
        // still to come. Window and host now both let go of the controller.
        host.screen.window().setRootViewController(std::make_shared<ui::ViewController>());
        host.controller.reset();
        host.screen.advance(3);
        // Work still waiting for the fireworks must not keep the controller alive, and the report
        // goes away with it.
        EXPECT_TRUE(weak.expired());
        EXPECT_TRUE(host.delegate->solutions.empty());
    }
}

// How far two colours are apart, the largest difference of a component (0…1).
double distance(const ui::Color& a, const ui::Color& b) {
    // Alpha is left out. Two colours that differ by 0.02 in red and 0.05 in green are 0.05 apart,
    // just within the limit of 0.06 used by the probes.
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

// The ring around each finish picture.
ui::Color finishRing(FigureSkin skin) {
    switch (skin) {
    case FigureSkin::orange:
        return ui::Color::rgb255(0xf4, 0x80, 0x61);
    case FigureSkin::blue:
        return ui::Color::rgb255(0x30, 0x8b, 0x89);
    case FigureSkin::violet:
        return ui::Color::rgb255(0x96, 0x87, 0xc9);
    }
    // The three skins return above; this gives a value to the path the compiler still sees after
    // the switch.
    return {};
}

// The figure's shell shows its skin colour somewhere near the middle of its tile.
void expectFigureDrawn(const ControllerHost& host, const Figure& figure) {
    const auto cell = host.controller->boardView()->cellAt(figure.position);
    const double side = cell->bounds().width();
    const ui::Point centre = host.centreOf(figure.position);
    const ui::Color skinColor = color(skin(figure.id));
    // Starts at the largest possible difference, so finding no similar pixel fails the check.
    double best = 1;
    // Seven by seven probes, 6 % of the tile apart, reach 18 % from the centre on each side. One
    // match is enough, since the picture shows other colours there too and may be turned.
    for (int i = -3; i <= 3; ++i) {
        for (int j = -3; j <= 3; ++j) {
            const ui::Point probe{centre.x + side * 0.06 * i, centre.y + side * 0.06 * j};
            best = std::min(best, distance(host.screen.pixel(probe), skinColor));
        }
    }
    EXPECT_LT(best, 0.06) << "figure " << rawValue(skin(figure.id)) << " at " << figure.position.x << ","
                          << figure.position.y;
}

// An uncovered finish shows its ring in its skin's colour.
void expectFinishDrawn(const ControllerHost& host, const Figure& figure) {
    const auto cell = host.controller->boardView()->cellAt(figure.finish);
    const double side = cell->bounds().width();
    const ui::Point centre = host.centreOf(figure.finish);
    // The ring lies between 31 % and 37 % of the picture (0.8 of the tile) from its centre.
    const double radius = side * 0.8 * 0.34;
    // On a tile of 100 points the radius is 27.2 points, the middle of the ring, which leaves some
    // room on either side for rounding.
    const ui::Color ring = finishRing(skin(figure.id));
    int matches = 0;
    for (const auto& offset :
         {ui::Point{radius, 0}, ui::Point{-radius, 0}, ui::Point{0, radius}, ui::Point{0, -radius}}) {
        matches += distance(host.screen.pixel({centre.x + offset.x, centre.y + offset.y}), ring) < 0.06;
    }
    // One of the four probes may miss, for instance where something is drawn over the ring.
    EXPECT_GE(matches, 3) << "finish " << rawValue(skin(figure.id)) << " at " << figure.finish.x << ","
                          << figure.finish.y;
}

// The parameter is an index into the list of levels, starting at 0.
class BoardViewControllerLevelsTest : public ::testing::TestWithParam<int> {};

// Plays a level by touching the cells of its stored solution: half of it, the pieces probed, the rest, the
// celebration (the first level's compared with its picture) and the solved board probed.
TEST_P(BoardViewControllerLevelsTest, TheStoredSolutionTappedCellByCellSolvesTheLevel) {
    const auto levels = Level::all();
    // The suite is instantiated for indexes 0 to 39 at the end of the file, so this number and
    // that range have to change together.
    ASSERT_EQ(levels.size(), 40u);
    {
        const auto& level = levels.at(static_cast<std::size_t>(GetParam()));
        const Board board = level.board.load(platform::Bundle::main());
        const auto& solution = board.solution.pellwyn;
        ASSERT_FALSE(solution.empty());
        // Spreads the levels over the whole range of bloom in steps of 0.05: id 1 gives 0.05, id
        // 20 gives 1, and id 21 starts again at 0.
        ControllerHost host(board, static_cast<double>(level.id % 21) / 20);

        // Rounds down, so the last tap always falls into the second part: five moves are split
        // into two and three, a single one into none and one.
        const std::size_t half = solution.size() / 2;
        for (std::size_t i = 0; i < half; ++i) {
            host.play(solution[i]);
        }
        // Gives moves longer than the pause in play time to end, so that the figures stand still
        // when the picture is taken.
        host.screen.advance(2);
        host.screen.render();
        // Figures stand where the board says, and finishes without a figure show.
        for (const auto& figure : host.controller->board().figures) {
            expectFigureDrawn(host, figure);
            const auto& figures = host.controller->board().figures;
            // Any figure counts, the finish's own included: whoever stands there hides the ring.
            const bool covered = std::any_of(figures.begin(), figures.end(), [&](const Figure& other) {
                return other.position == figure.finish;
            });
            // Another kind of cell may be shown at that point, and then there is no ring to look
            // for.
            const bool finishShown = std::dynamic_pointer_cast<BoardFinishCell>(
                                         host.controller->boardView()->cellAt(figure.finish)) != nullptr;
            if (!covered && finishShown) {
                expectFinishDrawn(host, figure);
            }
        }

        for (std::size_t i = half; i < solution.size(); ++i) {
            host.play(solution[i]);
        }
        EXPECT_TRUE(host.controller->board().isSolved());
        EXPECT_EQ(host.winCount(), 1u);
        EXPECT_EQ(host.fireworksCount(), 1u);
        if (level.id == 1) {
            // The picture is of one moment of the celebration: 0.75 s after the solving tap from
            // play and 0.6 s more. Changing either time shifts the fireworks and breaks the match
            // with the reference.
            host.screen.advance(0.6);
            EXPECT_TRUE(ui::testing::looksLike(host.screen, "board-celebrating"));
        }
        host.screen.advance(3);
        ASSERT_EQ(host.delegate->solutions.size(), 1u);
        // The history must equal the stored solution move for move: a tap that was ignored,
        // doubled or out of order would show here.
        EXPECT_EQ(host.delegate->solutions[0], board.solution);
        // The pixels still show the earlier rendering, so the screen is drawn again before the
        // figures are probed at their finishes.
        host.screen.render();
        for (const auto& figure : host.controller->board().figures) {
            expectFigureDrawn(host, figure);
        }
        EXPECT_EQ(host.winCount(), 1u);
    }
}

TEST(BoardViewControllerPadTest, ABoardOnAPadIsDrawnWhereTheBoardSays) {
    const auto levels = Level::all();
    // Index 19 is the twentieth level.
    const Board board = levels.at(19).board.load(platform::Bundle::main());
    ControllerHost host(board, 1.0, platform::DeviceProfile::pad());
    host.screen.advance(1);
    host.screen.render();
    // No tap is made, so the loaded board still tells where the figures are. Unlike in the level
    // test, covered finishes are not skipped, so a level used here has to start with its finishes
    // free and shown.
    for (const auto& figure : board.figures) {
        expectFigureDrawn(host, figure);
        expectFinishDrawn(host, figure);
    }
}

// The upper end of the range is excluded, so the indexes run from 0 to 39.
INSTANTIATE_TEST_SUITE_P(AllLevels, BoardViewControllerLevelsTest, ::testing::Range(0, 40),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Names count from one: index 0 is reported as Level1 and index 39 as
                             // Level40.
                             return "Level" + std::to_string(info.param + 1);
                         });

} // namespace
} // namespace pellwyn
