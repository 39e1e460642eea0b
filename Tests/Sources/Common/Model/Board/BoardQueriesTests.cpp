/*
 * Checks the questions a board answers without being changed: which cells are free, what lies on a
 * cell, whether the puzzle is solved, which gates are open and which cells can be entered. The
 * answers are worked out from the current figures and tools, so a test may replace or move figures
 * on a built board and ask again. Where several pieces match a cell, the first in list order wins.
 * Gate states depend on where figures stand, and they in turn decide whether a barrier cell can be
 * entered.
 */
#include "Sources/Common/Model/Board/Board.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

using namespace pellwyn;
using namespace pellwyn::fixtures;

namespace {

using GateStates = std::vector<Board::GateState>;

// x is the outer loop and y the inner one. A zero or negative side gives an empty list, not an
// error.
TEST(BoardQueries, AllPointsRunColumnByColumn) {
    EXPECT_EQ((Size{3, 2}.allPoints()), (std::vector<Point>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    EXPECT_TRUE((Size{0, 4}.allPoints().empty()));
    EXPECT_TRUE((Size{-2, 4}.allPoints().empty()));
}

TEST(BoardQueries, FreeCellsLeaveOutEveryTilePosition) {
    // Of the six cells, orange takes {0, 0} and its finish {2, 1}, the portal {1, 0} and {0, 1},
    // and the barrier {2, 0}. That leaves {1, 1}.
    const Board board =
        makeBoard({3, 2}, {figure(orange, up, {0, 0}, {2, 1})}, {portal({1, 0}, {0, 1}), barrier({2, 0})});
    EXPECT_EQ(board.positions(), (std::vector<Point>{{1, 1}}));

    // A finish counts as taken even while no figure stands on it.
    const Board full = makeBoard({2, 1}, {figure(orange, up, {0, 0}, {1, 0})});
    EXPECT_TRUE(full.positions().empty());
}

// Figures keep their stored order: blue is listed before orange here although its id number is
// higher.
TEST(BoardQueries, TilesListFiguresThenToolsInOrder) {
    const Figure blueFigure = figure(blue, up, {0, 0}, {0, 1});
    const Figure orangeFigure = figure(orange, up, {1, 0}, {1, 1});
    const Board board =
        makeBoard({3, 3}, {blueFigure, orangeFigure}, {barrier({2, 2}), staticRotator({2, 0}, up)});
    EXPECT_EQ(board.tiles(),
              (std::vector<Board::Tile>{
                  {blueFigure}, {orangeFigure}, {barrier({2, 2})}, {staticRotator({2, 0}, up)}}));
}

TEST(BoardQueries, LookupsAnswerTheFirstMatchInListOrder) {
    // A figure is found by its position or by its finish, and both are tested figure by figure. A
    // match on a later figure's position would not beat an earlier figure's finish.
    const Board board =
        makeBoard({4, 4}, {figure(orange, up, {0, 0}, {0, 3}), figure(blue, up, {1, 0}, {0, 0})},
                  {barrier({2, 2}), staticRotator({2, 2}, up), portal({3, 0}, {3, 3})});
    // Orange stands on the cell that is blue's finish: orange comes first.
    EXPECT_EQ(board.figure({0, 0}), board.figures[0]);
    EXPECT_EQ(board.figure({0, 3}), board.figures[0]); // by finish
    EXPECT_EQ(board.figure({1, 0}), board.figures[1]);
    EXPECT_EQ(board.figure({2, 0}), std::nullopt);

    EXPECT_EQ(board.tool({2, 2}), barrier({2, 2}));
    EXPECT_EQ(board.toolIndex({2, 2}), 0u);
    // {3, 3} is the portal's to end, so the index lookup covers all positions of a tool, not just
    // the first.
    EXPECT_EQ(board.toolIndex({3, 3}), 2u);
    EXPECT_EQ(board.tool({1, 1}), std::nullopt);
    EXPECT_EQ(board.toolIndex({1, 1}), std::nullopt);
}

TEST(BoardQueries, SolvedWhenEveryFigureStandsOnItsFinishWhateverItsDirection) {
    // With no figures there is nothing left to place, so the board counts as solved.
    EXPECT_TRUE(makeBoard({2, 2}, {}).isSolved());
    EXPECT_TRUE(makeBoard({2, 2}, {figure(orange, left, {1, 1}, {1, 1}), figure(blue, up, {0, 0}, {0, 0})})
                    .isSolved());
    EXPECT_FALSE(makeBoard({2, 2}, {figure(orange, left, {1, 1}, {1, 1}), figure(blue, up, {0, 0}, {0, 1})})
                     .isSolved());
}

TEST(BoardQueries, GateOpensOnlyWhileAFigureStandsOnEitherOfItsCells) {
    const Gate first{{0, 0}, {1, 0}};
    const Gate second{{0, 2}, {1, 2}};
    struct Case {
        const char* name;
        std::vector<Figure> figures;
        GateStates expected;
    };
    const std::vector<Case> cases{
        {"no figures", {}, {{first, Gate::State::closed}, {second, Gate::State::closed}}},
        {"on the first platform",
         {figure(orange, up, {0, 0}, {2, 2})},
         {{first, Gate::State::opened}, {second, Gate::State::closed}}},
        {"on the second barrier cell",
         {figure(orange, up, {1, 2}, {2, 2})},
         {{first, Gate::State::closed}, {second, Gate::State::opened}}},
        {"a finish on a platform does not count",
         {figure(orange, up, {2, 1}, {0, 0})},
         {{first, Gate::State::closed}, {second, Gate::State::closed}}},
    };
    for (const Case& example : cases) {
        // The barrier between the two gates shows that other tools are skipped while the gates
        // keep their order.
        Board board = makeBoard({3, 3}, {}, {gate({0, 0}, {1, 0}), barrier({2, 0}), gate({0, 2}, {1, 2})});
        // Gate states follow the figures present at the time of the call, so figures swapped in
        // after building the board count.
        board.figures = example.figures;
        EXPECT_EQ(board.gateStates(), example.expected) << example.name;
        EXPECT_EQ(board.gates(), (std::vector<Gate>{first, second})) << example.name;
    }
}

TEST(BoardQueries, EnterableCells) {
    // Orange starts at {3, 2}, away from both platforms {1, 1} and {3, 1}, so both gates begin
    // closed.
    Board board = makeBoard({4, 3}, {figure(orange, up, {3, 2}, {3, 0})},
                            {staticRotator({0, 0}, up), portal({1, 0}, {2, 0}), barrier({0, 1}),
                             gate({1, 1}, {2, 1}), gate({3, 1}, {2, 2})});
    struct Case {
        Point cell;
        bool enterable;
    };
    // A figure on a cell doesn't make it unenterable, since a tap pushes it along; whether the
    // whole line can move is a separate question.
    const std::vector<Case> cases{
        {{-1, 0}, false}, {{4, 0}, false}, {{0, 3}, false}, {{0, -1}, false}, // outside
        {{3, 0}, true},                                                       // empty
        {{0, 0}, true},                                                       // rotator
        {{1, 0}, true},   {{2, 0}, true},                                     // portal ends
        {{0, 1}, false},                                                      // barrier
        {{1, 1}, true},                                                       // platform
        {{2, 1}, false},                                                      // closed gate's barrier cell
        {{3, 2}, true},                                                       // a figure stands there
    };
    for (const Case& example : cases) {
        EXPECT_EQ(board.isEnterable(example.cell), example.enterable)
            << "(" << example.cell.x << ", " << example.cell.y << ")";
    }
    // A figure on the platform opens the barrier cell.
    board.figures[0].position = {1, 1};
    // Just the gate whose platform is occupied opens: {2, 2} belongs to the gate with platform {3,
    // 1} and stays shut.
    EXPECT_TRUE(board.isEnterable({2, 1}));
    EXPECT_FALSE(board.isEnterable({2, 2}));
}

TEST(BoardQueries, GateStatesHashAndCompareOverGateAndState) {
    const Board::GateState opened{Gate{{0, 0}, {1, 0}}, Gate::State::opened};
    const Board::GateState sameOpened{Gate{{0, 0}, {1, 0}}, Gate::State::opened};
    const Board::GateState closed{Gate{{0, 0}, {1, 0}}, Gate::State::closed};
    // The hasher is named explicitly as the set's second argument. Equal gate states must hash
    // alike for contains() to find them, while the closed one is told apart by equality even if
    // hashes were to collide.
    const std::unordered_set<Board::GateState, Board::GateStateHash> set{opened};
    EXPECT_TRUE(set.contains(sameOpened));
    EXPECT_FALSE(set.contains(closed));
    EXPECT_EQ(Board::GateStateHash{}(opened), Board::GateStateHash{}(sameOpened));
}

} // namespace
