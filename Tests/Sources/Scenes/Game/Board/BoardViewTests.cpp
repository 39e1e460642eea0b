/*
 * Builds board views from small fixture boards inside a headless screen and checks what they lay
 * out, draw and report. A host puts one board view in a window, gives it a fixed random seed, a
 * private notification centre and a recording delegate, then runs the first layout so frames can
 * be read at once. Tests then compare frames, cell types, images and transforms, or drive the
 * screen with taps and time and read the delegate's list. Changes made after the host is built
 * need another layout pass before frames are read. The last test calls a static function and needs
 * no host.
 */
#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Geometry/TransformParts.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Sources/Scenes/Game/Board/BoardGridLineView.hpp"
#include "Sources/Scenes/Game/Board/BoardView.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardBarrierCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardFinishCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardGatePlatformCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardPortalCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardRotatorCell.hpp"
#include "Sources/Scenes/Game/Board/Items/DirectionAngle.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using namespace fixtures;
using ui::testing::TestScreen;

// Keeps the tapped points in arrival order, so comparing the whole list also catches a missing,
// doubled or misplaced report.
class RecordingBoardDelegate final : public BoardViewDelegate {
public:
    void boardViewDidTap(BoardView&, const Point& point) override { taps.push_back(point); }
    std::vector<Point> taps;
};

// A board view placed by frame in a headless phone screen.
struct BoardHost {
    // The fixed default seed makes the random grid decorations the same on each run. The frame's
    // origin places the view in the window only; the frames that tests expect for the grid and
    // matrix are relative to the board view, so 20 and 100 don't appear in them.
    explicit BoardHost(const Board& board, ui::Rect frame = ui::Rect::make(20, 100, 350, 350),
                       std::uint64_t seed = 7)
        : view(BoardView::make(board, {std::make_shared<platform::SeededRandom>(seed), events})),
          delegate(std::make_shared<RecordingBoardDelegate>()) {
        auto root = std::make_shared<ui::ViewController>();
        screen.window().setRootViewController(root);
        root->view()->addSubview(view);
        view->setFrame(frame);
        view->setDelegate(delegate);
        // Layout comes last because it needs the view in the window with its frame set. Without it
        // the tests would read cell and figure frames that had not been computed.
        screen.layout();
    }

    // The centre of a board point's tile in window coordinates.
    ui::Point centreOf(const Point& point) const {
        // The point must lie on the board: cellAt gives null for others, and the result is
        // dereferenced unchecked.
        const auto cell = view->cellAt(point);
        return cell->convert(ui::Point{cell->bounds().width() / 2, cell->bounds().height() / 2}, nullptr);
    }

    TestScreen screen;
    // Where the view's portals hear the application's life, apart from the installed main loop's.
    std::shared_ptr<platform::NotificationCenter> events = platform::NotificationCenter::make();
    // Must stay declared after events: members are initialised in declaration order, and the
    // constructor hands events to the view while creating it.
    std::shared_ptr<BoardView> view;
    std::shared_ptr<RecordingBoardDelegate> delegate;
};

// Non-fatal checks with a small tolerance, since the frames come from floating-point division; all
// four values are reported even when the first is off.
void expectRect(const ui::Rect& actual, const ui::Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-6);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-6);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

// A plain cell, not one of the special cells built on it.
bool isPlain(const BoardCell& cell) {
    // typeid on a reference compares the dynamic type exactly, whereas a dynamic cast to BoardCell
    // would also succeed for the derived cells.
    return typeid(cell) == typeid(BoardCell);
}

// The transform turns by `radians` (clockwise on screen) and does nothing else.
void expectTurn(const ui::AffineTransform& actual, double radians) {
    // Comparing the four linear terms tells the sign of the turn as well as its size, and a scale
    // or a mirror would change them too.
    const auto expected = ui::AffineTransform::rotation(radians);
    EXPECT_NEAR(actual.a, expected.a, 1e-9);
    EXPECT_NEAR(actual.b, expected.b, 1e-9);
    EXPECT_NEAR(actual.c, expected.c, 1e-9);
    EXPECT_NEAR(actual.d, expected.d, 1e-9);
}

// The tighter side sets the cell size: 350 / 5 = 70 across but 350 / 7 = 50 down, so cells are 50
// wide and the 100 left over is split into 50 on each side.
TEST(BoardViewTest, ATallBoardFillsTheHeightOfASquareAreaCentred) {
    BoardHost host(makeBoard({5, 7}, {figure(orange, up, {1, 6}, {1, 0})}));
    // 5/7 as wide as high, as high as the area, centred.
    const ui::Rect expected = ui::Rect::make(50, 0, 250, 350);
    expectRect(host.view->gridView()->frame(), expected);
    expectRect(host.view->matrixView()->frame(), expected);
    const double side = 50;
    for (const Point point : {Point{0, 0}, Point{4, 6}, Point{2, 3}}) {
        // Packs the point into one number for the failure message, so {4, 6} shows as 46.
        SCOPED_TRACE(point.x * 10 + point.y);
        expectRect(host.view->cellAt(point)->frame(),
                   ui::Rect::make(point.x * side, point.y * side, side, side));
    }
    // The figure takes its cell's place.
    const auto& figureView = host.view->figureViews().at(0);
    // The figure stands on {1, 6}, so its centre is 1 * 50 + 25 = 75 across and 6 * 50 + 25 = 325
    // down, in the matrix's coordinates.
    EXPECT_NEAR(figureView->center().x, 75, 1e-6);
    EXPECT_NEAR(figureView->center().y, 325, 1e-6);
    EXPECT_NEAR(figureView->bounds().width(), side, 1e-6);
}

// Here the width is the tighter side: 400 / 4 = 100 against 300 / 2 = 150. Two rows of 100 leave
// 100 spare, hence the 50 above the matrix.
TEST(BoardViewTest, AWideBoardFillsTheWidth) {
    BoardHost host(makeBoard({4, 2}, {figure(orange, up, {0, 1}, {3, 0})}), ui::Rect::make(0, 100, 400, 300));
    expectRect(host.view->matrixView()->frame(), ui::Rect::make(0, 50, 400, 200));
    expectRect(host.view->cellAt({3, 1})->frame(), ui::Rect::make(300, 100, 100, 100));
}

// One board holds all the cell kinds. Positions are chosen so that the blue figure stands on the
// first gate's platform at {2, 2}, nobody stands on the second at {4, 4}, and a barrier shares {4,
// 0} with the violet finish.
TEST(BoardViewTest, EveryToolAndFinishGetsItsOwnCell) {
    const Board board =
        makeBoard({6, 6},
                  {figure(orange, up, {0, 5}, {0, 0}), figure(blue, left, {2, 2}, {5, 5}),
                   figure(violet, down, {3, 3}, {4, 0})},
                  {dynamicRotator({1, 0}, left), staticRotator({1, 1}, right), portal({2, 0}, {2, 5}),
                   barrier({3, 0}), gate({2, 2}, {3, 1}), gate({4, 4}, {4, 5}), barrier({4, 0})});
    BoardHost host(board);
    const auto& view = *host.view;

    const auto finish = std::dynamic_pointer_cast<BoardFinishCell>(view.cellAt({0, 0}));
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->skin(), FigureSkin::orange);
    EXPECT_EQ(finish->imageView().image(), ui::Image::named("orange_finish"));
    const auto blueFinish = std::dynamic_pointer_cast<BoardFinishCell>(view.cellAt({5, 5}));
    ASSERT_NE(blueFinish, nullptr);
    EXPECT_EQ(blueFinish->imageView().image(), ui::Image::named("blue_finish"));
    // The finish picture lies above its particles.
    EXPECT_EQ(finish->contentView().subviews().back().get(), &finish->imageView());

    const auto dynamicCell = std::dynamic_pointer_cast<BoardRotatorCell>(view.cellAt({1, 0}));
    ASSERT_NE(dynamicCell, nullptr);
    EXPECT_EQ(dynamicCell->imageView().image(), ui::Image::named("tool_background"));
    EXPECT_EQ(dynamicCell->iconView()->image(), ui::Image::named("dynamic_rotator"));
    // Left is a quarter turn anticlockwise from the upright picture, so the angle is negative; the
    // static rotator facing right gets the positive one.
    expectTurn(dynamicCell->iconView()->transform(), -std::numbers::pi / 2);
    EXPECT_TRUE(dynamicCell->isPressable());
    const auto staticCell = std::dynamic_pointer_cast<BoardRotatorCell>(view.cellAt({1, 1}));
    ASSERT_NE(staticCell, nullptr);
    EXPECT_EQ(staticCell->iconView()->image(), ui::Image::named("static_rotator"));
    expectTurn(staticCell->iconView()->transform(), std::numbers::pi / 2);
    EXPECT_FALSE(staticCell->isPressable());

    // Reads the presentation transform, the value currently shown by the running animation. A cell
    // that isn't a portal gives NaN, which fails both the greater-than and the near checks below
    // instead of passing for an angle of 0.
    const auto swirl = [&view](const Point& end) {
        const auto portalCell = std::dynamic_pointer_cast<BoardPortalCell>(view.cellAt(end));
        return portalCell ? ui::TransformParts::of(portalCell->iconView()->presentation().transform).rotation
                          : std::nan("");
    };
    for (const Point end : {Point{2, 0}, Point{2, 5}}) {
        const auto portalCell = std::dynamic_pointer_cast<BoardPortalCell>(view.cellAt(end));
        ASSERT_NE(portalCell, nullptr);
        EXPECT_EQ(portalCell->imageView().image(), ui::Image::named("tool_background"));
        EXPECT_EQ(portalCell->iconView()->image(), ui::Image::named("portal"));
    }
    // Both ends start their swirl again when the view's events tell of the return to the foreground.
    host.screen.advance(1);
    for (const Point end : {Point{2, 0}, Point{2, 5}}) {
        EXPECT_GT(std::abs(swirl(end)), 0.1);
    }
    host.events->post(platform::AppNotification::willEnterForeground);
    // Advancing by zero lets no time pass after the restart, so both swirls must still be at their
    // starting angle.
    host.screen.advance(0);
    for (const Point end : {Point{2, 0}, Point{2, 5}}) {
        EXPECT_NEAR(swirl(end), 0, 1e-6);
    }
    // A gate whose platform carries a figure is open; a plain barrier and an empty gate are closed.
    const auto platformCell = std::dynamic_pointer_cast<BoardGatePlatformCell>(view.cellAt({2, 2}));
    ASSERT_NE(platformCell, nullptr);
    EXPECT_EQ(platformCell->iconView()->image(), ui::Image::named("gate_platform"));
    struct BushCase {
        Point point;
        BoardBarrierCell::State state;
        const char* image;
    };
    // The gates are looked up at their second point, where the bush stands; the first point holds
    // the platform. The gate at {3, 1} is open because of the figure on {2, 2}.
    for (const auto& c : {BushCase{{3, 0}, BoardBarrierCell::State::closed, "closed_bush"},
                          BushCase{{3, 1}, BoardBarrierCell::State::opened, "opened_bush"},
                          BushCase{{4, 5}, BoardBarrierCell::State::closed, "closed_bush"}}) {
        SCOPED_TRACE(c.image);
        const auto bush = std::dynamic_pointer_cast<BoardBarrierCell>(view.cellAt(c.point));
        ASSERT_NE(bush, nullptr);
        EXPECT_EQ(bush->state(), c.state);
        EXPECT_EQ(bush->imageView().image(), ui::Image::named(c.image));
        EXPECT_DOUBLE_EQ(bush->contentSizePart(), 1.0);
    }
    // A tool standing on a finish hides it.
    EXPECT_NE(std::dynamic_pointer_cast<BoardBarrierCell>(view.cellAt({4, 0})), nullptr);
    // Everything else is a plain, empty cell.
    const auto plain = view.cellAt({5, 0});
    EXPECT_TRUE(isPlain(*plain));
    EXPECT_EQ(plain->imageView().image(), nullptr);

    // Figures lie above every cell, in board order, with their pictures turned to their directions.
    ASSERT_EQ(view.figureViews().size(), 3u);
    const auto& subviews = view.matrixView()->subviews();
    EXPECT_EQ(subviews.at(subviews.size() - 3), view.figureViews()[0]);
    EXPECT_EQ(subviews.back(), view.figureViews()[2]);
    EXPECT_EQ(view.figureViews()[1]->imageView().image(), ui::Image::named("blue_figure"));
    // The picture inside the figure view is turned, so the check reads the image view's transform
    // and not that of the figure view.
    expectTurn(view.figureViews()[1]->imageView().transform(), -std::numbers::pi / 2);
}

// The five points cover a figure standing on a rotator, a bare rotator, a plain cell, a barrier
// and a finish. The rotator under the figure must not add a second report for {1, 1}.
TEST(BoardViewTest, TapsReportTheFigureAboveARotatorAndTheCellsBelow) {
    const Board board = makeBoard({4, 4}, {figure(orange, left, {1, 1}, {3, 3})},
                                  {dynamicRotator({1, 1}, up), dynamicRotator({2, 2}, up), barrier({0, 3})});
    BoardHost host(board);
    for (const Point point : {Point{1, 1}, Point{2, 2}, Point{0, 0}, Point{0, 3}, Point{3, 3}}) {
        host.screen.tap(host.centreOf(point));
    }
    EXPECT_EQ(host.delegate->taps, (std::vector<Point>{{1, 1}, {2, 2}, {0, 0}, {0, 3}, {3, 3}}));

    // The figure view answers, not the rotator cell under it: its position follows the figure view.
    Figure moved = host.view->figureViews()[0]->figure();
    moved.position = {3, 0};
    host.view->figureViews()[0]->setFigure(moved);
    host.view->setNeedsLayout();
    host.screen.layout();
    host.delegate->taps.clear();
    host.screen.tap(host.centreOf({3, 0}));
    EXPECT_EQ(host.delegate->taps, (std::vector<Point>{{3, 0}}));

    // Without a delegate nothing is reported and nothing breaks.
    host.view->setDelegate({});
    host.screen.tap(host.centreOf({2, 2}));
    // The count stays at the one tap recorded before the delegate was removed.
    EXPECT_EQ(host.delegate->taps.size(), 1u);
}

TEST(BoardViewTest, APointOutsideTheBoardHasNoCell) {
    BoardHost host(makeBoard({3, 3}, {figure(orange, up, {0, 2}, {0, 0})}));
    // (3, 0) would be (0, 1) if the flat index were trusted.
    for (const Point point : {Point{3, 0}, Point{-1, 1}, Point{0, 3}, Point{0, -1}, Point{5, 5}}) {
        EXPECT_EQ(host.view->cellAt(point), nullptr) << point.x << "," << point.y;
    }
    EXPECT_NE(host.view->cellAt({2, 2}), nullptr);
}

// A figure whose finish is off the board, a barrier off the board and a portal with one end off
// the board must not stop the rest from being drawn.
TEST(BoardViewTest, PiecesOutsideTheBoardAreDroppedAndTheBoardStillDraws) {
    const Board board =
        makeBoard({2, 2}, {figure(orange, up, {0, 1}, {5, 0})}, {barrier({2, 0}), portal({0, 0}, {9, 9})});
    BoardHost host(board);
    EXPECT_EQ(host.view->matrixView()->cells().rows(), 2);
    // On a board two cells wide the barrier at {2, 0} would have flat index 2, which is {0, 1}; a
    // plain cell there shows that it didn't wrap into the next row.
    EXPECT_TRUE(isPlain(*host.view->cellAt({0, 1})));
    // The portal's ends are treated separately: the one at {0, 0} is drawn although its partner at
    // {9, 9} is dropped.
    EXPECT_NE(std::dynamic_pointer_cast<BoardPortalCell>(host.view->cellAt({0, 0})), nullptr);
    EXPECT_TRUE(isPlain(*host.view->cellAt({1, 0})));
}

// Updating with the very same board shows that views are replaced even when nothing in the model
// has changed.
TEST(BoardViewTest, AnUpdateDrawsEverythingAnewAndKeepsTheDelegate) {
    const Board board =
        makeBoard({5, 5}, {figure(orange, up, {0, 4}, {0, 0}), figure(blue, up, {1, 4}, {1, 0})});
    BoardHost host(board);
    // These copies hold on to the old views past the update, so their superviews can still be
    // queried and their identity compared with the new ones.
    const auto oldFigures = host.view->figureViews();
    const auto oldGrid = host.view->gridView();
    const auto oldMatrix = host.view->matrixView();
    std::vector<bool> oldDecorations;
    for (const auto& line : oldGrid->lines()) {
        oldDecorations.push_back(line->hasZigzag());
        oldDecorations.push_back(line->hasCircle());
    }

    host.view->update(board);
    host.screen.layout();
    EXPECT_EQ(oldGrid->superview(), nullptr);
    EXPECT_EQ(oldMatrix->superview(), nullptr);
    EXPECT_NE(host.view->gridView(), oldGrid);
    ASSERT_EQ(host.view->figureViews().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(host.view->figureViews()[i], oldFigures[i]);
        EXPECT_EQ(oldFigures[i]->superview(), nullptr);
    }
    std::vector<bool> newDecorations;
    for (const auto& line : host.view->gridView()->lines()) {
        newDecorations.push_back(line->hasZigzag());
        newDecorations.push_back(line->hasCircle());
    }
    // The board is unchanged, so a difference can only come from fresh random draws. The fixed
    // seed keeps this outcome repeatable.
    EXPECT_NE(newDecorations, oldDecorations);
    EXPECT_EQ(host.view->delegate(), host.delegate);
    // The grid lies behind the matrix.
    EXPECT_EQ(host.view->subviews().front(), host.view->gridView());
    EXPECT_EQ(host.view->subviews().back(), host.view->matrixView());
}

TEST(BoardViewTest, AnEmptyBoardDrawsNothing) {
    BoardHost host(Board{});
    EXPECT_TRUE(host.view->figureViews().empty());
    // A size of 0 by 0 still has one border line per axis: (0 + 1) + (0 + 1) = 2.
    EXPECT_EQ(host.view->gridView()->lines().size(), 2u);
    expectRect(host.view->matrixView()->frame(), ui::Rect::make(0, 0, 350, 350));
}

// The frames match the boards' proportions, so the grid fills the view and cells are square, which
// lets one cell size serve both axes.
TEST(BoardGridViewTest, LinesLieOnTheCellBordersAndOverhangBothEnds) {
    struct Case {
        Size size;
        ui::Rect frame;
    };
    for (const auto& c :
         {Case{{1, 1}, ui::Rect::make(0, 0, 200, 200)}, Case{{3, 2}, ui::Rect::make(0, 0, 300, 200)}}) {
        BoardHost host(makeBoard(c.size, {}), c.frame);
        const auto& grid = *host.view->gridView();
        const auto& lines = grid.lines();
        // The list holds the vertical lines first, then the horizontal ones, each group one longer
        // than its number of cells: 4 + 3 = 7 for the 3 by 2 board. The index arithmetic below
        // relies on this order.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.size.width + 1 + c.size.height + 1));
        const double cell = grid.bounds().width() / static_cast<double>(c.size.width);
        // Line thickness is a share of the cell: 7.25 for a cell of 100. The vertical line at i =
        // 1 is then centred on x = 100, starting at 96.375, and runs from -14.5 over a height of
        // 200 + 29 = 229.
        const double t = cell * 0.0725;
        for (std::int64_t i = 0; i <= c.size.width; ++i) {
            const auto& line = lines[static_cast<std::size_t>(i)];
            EXPECT_EQ(line->axis(), BoardGridLineView::Axis::vertical);
            EXPECT_EQ(line->size(), c.size.height);
            expectRect(line->frame(), ui::Rect::make(static_cast<double>(i) * cell - t / 2, -2 * t, t,
                                                     grid.bounds().height() + 4 * t));
            EXPECT_NEAR(line->layer().cornerRadius(), t / 2, 1e-9);
        }
        for (std::int64_t j = 0; j <= c.size.height; ++j) {
            const auto& line = lines[static_cast<std::size_t>(c.size.width + 1 + j)];
            EXPECT_EQ(line->axis(), BoardGridLineView::Axis::horizontal);
            expectRect(line->frame(), ui::Rect::make(-2 * t, static_cast<double>(j) * cell - t / 2,
                                                     grid.bounds().width() + 4 * t, t));
        }
        EXPECT_EQ(lines.front()->backgroundColor(), ui::Color::rgb255(66, 183, 182, 0.2));
    }
}

TEST(BoardGridViewTest, DecorationsCoverOneCellEdgeOrSitOnTheLine) {
    int zigzags = 0;
    int circles = 0;
    int lineCount = 0;
    // One board has only 5 + 7 = 12 lines, too few to judge proportions by; eight seeds give 96,
    // and being fixed they give the same counts on each run.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        BoardHost host(makeBoard({4, 6}, {}), ui::Rect::make(0, 0, 240, 360), seed);
        for (const auto& line : host.view->gridView()->lines()) {
            ++lineCount;
            EXPECT_FALSE(line->hasZigzag() && line->hasCircle());
            const ui::Rect area = line->bounds();
            const bool horizontal = line->axis() == BoardGridLineView::Axis::horizontal;
            const double t = horizontal ? area.height() : area.width();
            const double length = horizontal ? area.width() : area.height();
            // Takes off the overhang of 2t at both ends and divides by the cells alongside, which
            // gives back the cell size: with cells of 60, t is 4.35, a vertical line is 377.4
            // long, and (377.4 - 17.4) / 6 = 60.
            const double span = (length - 4 * t) / static_cast<double>(line->size());
            if (line->hasZigzag()) {
                ++zigzags;
                // Fatal, since the optional anchor is dereferenced next. It is a whole cell index,
                // so anchor 2 on a line with cells of 60 starts at 8.7 + 120 = 128.7.
                ASSERT_TRUE(line->zigzagAnchor());
                const auto anchor = static_cast<double>(*line->zigzagAnchor());
                EXPECT_LT(*line->zigzagAnchor(), line->size());
                const ui::Rect expected = horizontal ? ui::Rect::make(2 * t + span * anchor, 0, span, t)
                                                     : ui::Rect::make(0, 2 * t + span * anchor, t, span);
                expectRect(line->zigzagView()->frame(), expected);
                EXPECT_EQ(line->zigzagView()->superview(), line.get());
                if (*line->zigzagAnchor() == line->size() - 1) {
                    // The last cell's zigzag ends 2t before the line does.
                    EXPECT_NEAR(horizontal ? line->zigzagView()->frame().maxX()
                                           : line->zigzagView()->frame().maxY(),
                                length - 2 * t, 1e-9);
                }
            }
            if (line->hasCircle()) {
                ++circles;
                ASSERT_TRUE(line->circleAnchor());
                // Unlike the zigzag's, this anchor is a fraction of the line's whole length,
                // overhangs included, and marks the circle's centre, which may fall anywhere
                // within a cell edge.
                EXPECT_GE(*line->circleAnchor(), 0.1);
                EXPECT_LT(*line->circleAnchor(), 0.9);
                const ui::Rect frame = line->circleView()->frame();
                EXPECT_NEAR(frame.width(), 1.75 * t, 1e-9);
                EXPECT_NEAR(frame.height(), 1.75 * t, 1e-9);
                EXPECT_NEAR(horizontal ? frame.midX() : frame.midY(), length * *line->circleAnchor(), 1e-9);
            }
        }
    }
    // Half the lines carry a zigzag, a quarter a circle: far from none and far from all.
    EXPECT_GT(zigzags, lineCount / 4);
    EXPECT_LT(zigzags, lineCount * 3 / 4);
    EXPECT_GT(circles, lineCount / 10);
    EXPECT_LT(circles, lineCount * 4 / 10);
}

// The exact order matters here: figures come first in board order, each followed by its finish,
// then the tools.
TEST(BoardView, PieceImagesAreThoseOfTheFiguresFinishesAndTools) {
    const Board board =
        makeBoard({5, 5}, {figure(violet, up, {0, 0}, {0, 1}), figure(orange, up, {1, 0}, {1, 1})},
                  {dynamicRotator({2, 0}, up), portal({3, 0}, {3, 1}), gate({4, 0}, {4, 1}), barrier({2, 2}),
                   staticRotator({2, 3}, left)});
    // Names appear once, at first use. The portal and the static rotator don't repeat
    // tool_background, and the barrier adds nothing because the gate before it already listed
    // closed_bush. A gate lists both bush pictures, as it can show either state.
    EXPECT_EQ(BoardView::pieceImageNames(board),
              (std::vector<std::string>{"violet_figure", "violet_finish", "orange_figure", "orange_finish",
                                        "tool_background", "dynamic_rotator", "portal", "gate_platform",
                                        "closed_bush", "opened_bush", "static_rotator"}));
}

} // namespace
} // namespace pellwyn
