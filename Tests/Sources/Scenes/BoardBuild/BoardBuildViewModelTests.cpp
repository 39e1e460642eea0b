/*
 * Checks how a game board is edited: which free cells new tiles take, and how select, rotate and
 * remove change the board through the view model. The placement tests call addTile on a plain
 * Board and compare the result with one built by hand. The view model tests run a list of actions
 * from one fixed start board, then check the board in the relay, the selected point and the number
 * of boards published. The expected board is that start board with a small change applied, so
 * whatever the change leaves alone is checked too.
 */
#include "Sources/Scenes/BoardBuild/BoardBuildViewModel.hpp"
#include "Sources/Scenes/BoardBuild/BoardEdits.hpp"
#include "Sources/Scenes/BoardBuild/View/BoardBuildTilesPickerView.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pellwyn {
namespace {

using namespace fixtures;

// The two overloads wrap a figure or a tool, so that a test table can hold either kind as one
// Board::Tile.
Board::Tile tileOf(const Figure& figure) {
    return Board::Tile{figure};
}
Board::Tile tileOf(const Tool& tool) {
    return Board::Tile{tool};
}

// Every cell of a 3 × 5 board but (2, 4) is taken.
Board boardWithOneFreeCell() {
    // The three figures take six cells, the portal and the gate two each, and the four single
    // tools one each: 6 + 4 + 4 = 14 of the 15.
    return makeBoard({3, 5},
                     {figure(orange, up, {0, 0}, {0, 1}), figure(blue, up, {0, 2}, {0, 3}),
                      figure(violet, up, {0, 4}, {1, 0})},
                     {portal({1, 1}, {1, 2}), gate({1, 3}, {1, 4}), barrier({2, 0}), barrier({2, 1}),
                      staticRotator({2, 2}, up), dynamicRotator({2, 3}, up)});
}

TEST(BoardBuildPlacement, TilesGoToTheFirstFreeCellsColumnByColumn) {
    Board board = makeBoard({3, 5}, {});
    // The tile's own cells count for nothing; its colour, direction and rotator type do.
    addTile(board, tileOf(figure(blue, left, {9, 9}, {8, 8})));
    addTile(board, tileOf(barrier({7, 7})));
    addTile(board, tileOf(portal({5, 5}, {6, 6})));
    addTile(board, tileOf(dynamicRotator({4, 4}, right)));
    addTile(board, tileOf(gate({3, 3}, {3, 4})));
    // A column is filled before the next one starts: the figure takes (0, 0) and (0, 1), the
    // barrier (0, 2), the portal (0, 3) and (0, 4), so the rotator opens column 1 at (1, 0).
    EXPECT_EQ(board, makeBoard({3, 5}, {figure(blue, left, {0, 0}, {0, 1})},
                               {barrier({0, 2}), portal({0, 3}, {0, 4}), dynamicRotator({1, 0}, right),
                                gate({1, 1}, {1, 2})}));
}

TEST(BoardBuildPlacement, TilesNeedingTwoCellsDoNotFitIntoOne) {
    struct Case {
        std::string name;
        Board::Tile tile;
        // Empty for a tile that needs two cells, which must leave the board as it was.
        std::optional<Tool> placedTool;
        bool placesFigure = false;
    };
    const std::vector<Case> cases{
        {"figure", tileOf(figure(orange, up, {}, {})), std::nullopt},
        {"portal", tileOf(portal({}, {})), std::nullopt},
        {"gate", tileOf(gate({}, {})), std::nullopt},
        {"barrier", tileOf(barrier({})), barrier({2, 4})},
        {"static rotator", tileOf(staticRotator({}, down)), staticRotator({2, 4}, down)},
        {"dynamic rotator", tileOf(dynamicRotator({}, up)), dynamicRotator({2, 4}, up)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board = boardWithOneFreeCell();
        // Copied before the tile is added, so a refused tile is compared with the untouched board.
        Board expected = board;
        if (c.placedTool) {
            expected.tools.push_back(*c.placedTool);
        }
        addTile(board, c.tile);
        EXPECT_EQ(board, expected);
    }
}

TEST(BoardBuildPlacement, AfterShrinkingTilesOutsideStayAndNewOnesGoInside) {
    Board board = makeBoard({3, 5}, {}, {barrier({2, 0})});
    // Only the size changes. The barrier at (2, 0) now lies outside; it must neither vanish nor
    // use up one of the four cells left.
    board.size = {2, 2};
    EXPECT_EQ(board.positions(), (std::vector<Point>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    for (int i = 0; i < 3; ++i) {
        addTile(board, tileOf(barrier({})));
    }
    EXPECT_EQ(board.tools,
              (std::vector<Tool>{barrier({2, 0}), barrier({0, 0}), barrier({0, 1}), barrier({1, 0})}));
    // The three barriers leave only (1, 1) free, one cell short of what a figure needs.
    addTile(board, tileOf(figure(violet, up, {}, {})));
    EXPECT_TRUE(board.figures.empty());
}

TEST(BoardBuildPlacement, ThePickerOffersEightTilesInItsOrder) {
    // The cells are default points, since a tile gets its real ones only when addTile places it.
    // Vectors compare element by element, so the order counts.
    EXPECT_EQ(BoardBuildTilesPickerView::tiles(),
              (std::vector<Board::Tile>{tileOf(figure(blue, up, {}, {})), tileOf(figure(orange, up, {}, {})),
                                        tileOf(figure(violet, up, {}, {})), tileOf(barrier({})),
                                        tileOf(staticRotator({}, up)), tileOf(dynamicRotator({}, up)),
                                        tileOf(portal({}, {})), tileOf(gate({}, {}))}));
}

// A 3 × 5 design: orange (0, 0) → (0, 1), a portal (1, 0)–(1, 1), a static rotator at (2, 0) and a gate with
// its platform at (2, 2) and its barrier at (2, 3). Free: (0, 2…4), (1, 2…4), (2, 1) and (2, 4).
Board editedBoard() {
    // The cases below reach into this board by index: figures[0] is the orange figure, and
    // tools[0], tools[1] and tools[2] are the portal, the rotator and the gate. Reordering them
    // breaks those cases.
    return makeBoard({3, 5}, {figure(orange, up, {0, 0}, {0, 1})},
                     {portal({1, 0}, {1, 1}), staticRotator({2, 0}, up), gate({2, 2}, {2, 3})});
}

struct Select {
    Point point;
};
struct Rotate {};
struct Remove {};
using Action = std::variant<Select, Rotate, Remove>;

// The view model over the edited board, counting what it publishes after the start.
struct ViewModelHost {
    // The board goes in before the subscription and the count is reset after it, so neither the
    // set-up nor a value delivered on subscribing is counted.
    ViewModelHost() {
        viewModel.boardRelay.accept(editedBoard());
        subscription = viewModel.boardRelay.subscribe([this](const Board&) { ++published; });
        published = 0;
    }
    // The callback writes to this host, so the subscription has to end before the members are
    // destroyed.
    ~ViewModelHost() { subscription.dispose(); }

    // The last branch takes whatever is not Select or Rotate, so a new kind of Action needs its
    // own branch above it.
    void perform(const Action& action) {
        if (const auto* select = std::get_if<Select>(&action)) {
            viewModel.select(select->point);
        } else if (std::holds_alternative<Rotate>(action)) {
            viewModel.rotate();
        } else {
            viewModel.remove();
        }
    }

    BoardBuildViewModel viewModel;
    rx::Disposable subscription;
    int published = 0;
};

TEST(BoardBuildViewModelTest, SelectRotateAndRemoveEditTheSelectedCell) {
    struct Case {
        std::string name;
        std::vector<Action> actions;
        // Made from the edited board.
        std::function<void(Board&)> change;
        std::optional<Point> selection;
        // Counts a published board even when it equals the one before.
        int published;
    };
    const auto same = [](Board&) {};
    // With a cell selected, tapping it again clears the selection, and tapping a free cell moves a
    // selected occupant there and clears it too; other taps move the selection. Rotate publishes
    // whenever a cell is selected, hence three publishes in the case where nothing turns. That
    // case taps (1, 0) twice to clear the selection first, as going straight to the free (2, 4)
    // would move the portal's end there.
    const std::vector<Case> cases{
        {"a first tap selects", {Select{{0, 0}}}, same, Point{0, 0}, 0},
        {"the selected cell again clears", {Select{{0, 3}}, Select{{0, 3}}}, same, std::nullopt, 0},
        {"free then free moves the selection", {Select{{0, 3}}, Select{{1, 4}}}, same, Point{1, 4}, 0},
        {"occupied then occupied moves the selection",
         {Select{{0, 0}}, Select{{2, 0}}},
         same,
         Point{2, 0},
         0},
        {"free then occupied moves the selection", {Select{{0, 4}}, Select{{1, 0}}}, same, Point{1, 0}, 0},
        {"a figure moves onto a free cell",
         {Select{{0, 0}}, Select{{0, 4}}},
         [](Board& b) {
             // Only the selected end changes; the finish stays at (0, 1).
             b.figures[0].position = {0, 4};
         },
         std::nullopt,
         1},
        {"its finish moves alone",
         {Select{{0, 1}}, Select{{2, 4}}},
         [](Board& b) {
             b.figures[0].finish = {2, 4};
         },
         std::nullopt,
         1},
        {"a portal's far end moves alone",
         {Select{{1, 1}}, Select{{1, 4}}},
         [](Board& b) {
             b.tools[0] = portal({1, 0}, {1, 4});
         },
         std::nullopt,
         1},
        {"a gate's barrier moves alone",
         {Select{{2, 3}}, Select{{2, 1}}},
         [](Board& b) {
             // The platform, a gate's first cell, stays at (2, 2).
             b.tools[2] = gate({2, 2}, {2, 1});
         },
         std::nullopt,
         1},
        {"a figure turns and stays selected",
         {Select{{0, 0}}, Rotate{}},
         [](Board& b) { b.figures[0].direction = left; },
         Point{0, 0},
         1},
        {"four turns bring a figure back",
         {Select{{0, 0}}, Rotate{}, Rotate{}, Rotate{}, Rotate{}},
         same,
         Point{0, 0},
         4},
        {"a static rotator turns and stays static",
         {Select{{2, 0}}, Rotate{}, Rotate{}},
         [](Board& b) {
             // Each rotate is a quarter turn anticlockwise: up to left, then left to down.
             b.tools[1] = staticRotator({2, 0}, down);
         },
         Point{2, 0},
         2},
        {"a finish, a portal or an empty cell does not turn",
         {Select{{0, 1}}, Rotate{}, Select{{1, 0}}, Rotate{}, Select{{1, 0}}, Select{{2, 4}}, Rotate{}},
         same,
         Point{2, 4},
         3},
        {"removing by the finish takes the whole figure",
         {Select{{0, 1}}, Remove{}},
         [](Board& b) { b.figures.clear(); },
         std::nullopt,
         1},
        {"removing one end takes the whole gate",
         {Select{{2, 3}}, Remove{}},
         [](Board& b) { b.tools.pop_back(); },
         std::nullopt,
         1},
        {"removing an empty cell publishes the same board",
         {Select{{0, 2}}, Remove{}},
         same,
         std::nullopt,
         1},
        {"nothing selected: rotate and remove do nothing", {Rotate{}, Remove{}}, same, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, so no selection or count carries over.
        ViewModelHost host;
        for (const auto& action : c.actions) {
            host.perform(action);
        }
        Board expected = editedBoard();
        c.change(expected);
        EXPECT_EQ(host.viewModel.boardRelay.value(), expected);
        EXPECT_EQ(host.viewModel.selectedPositionRelay.value(), c.selection);
        // The count tells an equal board published again from no publish at all, which comparing
        // boards cannot.
        EXPECT_EQ(host.published, c.published);
    }
}

TEST(BoardBuildViewModelTest, StartsWithTheEmptyBoardAndNoSelection) {
    BoardBuildViewModel viewModel;
    EXPECT_EQ(viewModel.boardRelay.value(), Board{});
    EXPECT_EQ(viewModel.selectedPositionRelay.value(), std::nullopt);
}

} // namespace
} // namespace pellwyn
