/*
 * Pins down the solver, the stored-board checks and the generator on small boards whose answers
 * can be worked out by hand. The solver tests build a board from its pieces, search it and compare
 * the report or the free-play placements with expected taps and counts. The check test passes
 * variations of one simple board to checkLevel and looks for fragments of the failure messages.
 * The generator tests fix the random seed so that a run can be repeated, and a generated board is
 * solved afresh to confirm its stored solution.
 */
#include "tools/BoardSolver/BoardFileChecks.hpp"
#include "tools/BoardSolver/BoardGenerator.hpp"
#include "tools/BoardSolver/BoardSolver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace pellwyn;
using namespace pellwyn::tools;

namespace {

Figure figure(Figure::ID id, Direction direction, Point position, Point finish) {
    return Figure{id, direction, position, finish};
}

// Matches by substring, so a failure message may carry extra detail as long as the quoted fragment
// stays in it.
bool mentions(const std::vector<std::string>& failures, const std::string& text) {
    return std::any_of(failures.begin(), failures.end(),
                       [&](const std::string& failure) { return failure.find(text) != std::string::npos; });
}

TEST(BoardSolver, FindsAShortestSolutionAndCountsEveryReachableBoard) {
    // Orange must arrive on the dynamic rotator while it faces down.
    const Board board{{3, 2},
                      {figure(Figure::ID::orange, Direction::right, {0, 0}, {1, 1})},
                      {Tool{Rotator{{1, 0}, Direction::up, Rotator::Type::dynamic}}},
                      {}};
    const SolverReport report = BoardSolver(board).solve();
    ASSERT_TRUE(report.shortest.has_value());
    // Turn the rotator twice (up → left → down), then two steps.
    EXPECT_EQ(*report.shortest, (std::vector<Point>{{1, 0}, {1, 0}, {0, 0}, {1, 0}}));
    // The order is forced: a tap on (1, 0) turns the rotator only while its cell is free, so both
    // turns must come before orange steps on, which leaves a single four-tap list.
    EXPECT_EQ(report.shortestSolutionCount, 1u);
    Board replay = board;
    replay.apply(*report.shortest);
    EXPECT_TRUE(replay.isSolved());
    // Orange sent up, left or right from the rotator is stuck for good.
    EXPECT_GT(report.reachableStates, 4u);
    EXPECT_GT(report.deadStates, 0u);
}

TEST(BoardSolver, PacksCellsOfEveryWidthItAccepts) {
    // Columns past 2^31 need 32 bits and more: the unpacking masks must be 64-bit.
    for (const std::int64_t width :
         {std::int64_t{Board::maximumSide}, (std::int64_t{1} << 31) + 2, (std::int64_t{1} << 40) + 2}) {
        SCOPED_TRACE(width);
        // With width 2^40 + 2 orange steps from column 2^40 to 2^40 + 1. Unpacking that dropped
        // the high bits would put it in column 0 or 1, and the one-tap list expected below would
        // not come out.
        const Point start{width - 2, 0};
        const Board board{
            {width, 1}, {figure(Figure::ID::orange, Direction::right, start, {width - 1, 0})}, {}, {}};
        const SolverReport report = BoardSolver(board).solve();
        ASSERT_TRUE(report.shortest.has_value());
        EXPECT_EQ(*report.shortest, std::vector<Point>{start});
    }
}

TEST(BoardSolver, ReportsNoSolutionForAnUnsolvableBoard) {
    const Board board{{3, 1}, {figure(Figure::ID::orange, Direction::left, {1, 0}, {2, 0})}, {}, {}};
    const SolverReport report = BoardSolver(board).solve();
    EXPECT_FALSE(report.shortest.has_value());
    // Orange can step from (1, 0) to (0, 0), where the edge stops it. That makes two boards, and
    // the start itself counts as dead because the finish lies behind it.
    EXPECT_EQ(report.reachableStates, 2u);
    EXPECT_EQ(report.deadStates, 2u);
}

TEST(BoardSolver, ForcedFirstTapShapesThePathButNotTheCount) {
    // Either figure may go first; both need one tap.
    const Board board{{3, 2},
                      {figure(Figure::ID::orange, Direction::right, {0, 0}, {1, 0}),
                       figure(Figure::ID::blue, Direction::right, {0, 1}, {1, 1})},
                      {},
                      {}};
    const SolverReport free = BoardSolver(board).solve();
    const SolverReport forced = BoardSolver(board).solve(Point{0, 1});
    ASSERT_TRUE(forced.shortest.has_value());
    EXPECT_EQ(forced.shortest->front(), (Point{0, 1}));
    EXPECT_EQ(forced.shortest->size(), free.shortest->size());
    // The forced tap narrows only the reported list; the search still covers the whole space, so
    // the totals match the unforced run.
    EXPECT_EQ(forced.reachableStates, free.reachableStates);
    // (2, 2) lies outside this 3 by 2 board, so no list can begin there and the result is empty
    // although the board can be solved.
    EXPECT_FALSE(BoardSolver(board).solve(Point{2, 2}).shortest.has_value());
}

TEST(BoardFileChecks, CatchesStoredSolutionsThatAreNotShortestOrDoNotFitTheLevel) {
    Level level = Level::all()[0]; // intro, start hint (1, 1)
    const Figure walker = figure(Figure::ID::orange, Direction::down, {1, 1}, {1, 3});

    const Board good{{3, 4}, {walker}, {}, {{{1, 1}, {1, 2}}}};
    EXPECT_TRUE(checkLevel(level, good).failures.empty());

    // A detour with a dynamic rotator turned round once.
    const Board detour{{3, 4},
                       {walker},
                       {Tool{Rotator{{0, 0}, Direction::up, Rotator::Type::dynamic}}},
                       {{{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 2}}}};
    // Four turns take the rotator from up through left, down and right back to up, so the board
    // after the fifth tap equals the one after the first. Six taps are stored where two are
    // enough, hence both messages.
    const auto detourFailures = checkLevel(level, detour).failures;
    EXPECT_TRUE(mentions(detourFailures, "returns to an earlier board"));
    EXPECT_TRUE(mentions(detourFailures, "a shortest one 2"));

    const Board wrongStart{
        {3, 4}, {figure(Figure::ID::orange, Direction::down, {0, 1}, {0, 3})}, {}, {{{0, 1}, {0, 2}}}};
    EXPECT_TRUE(mentions(checkLevel(level, wrongStart).failures, "start hint"));

    const Board wide{{8, 4}, {walker}, {}, {{{1, 1}, {1, 2}}}};
    EXPECT_TRUE(mentions(checkLevel(level, wide).failures, "upright phone"));

    // The level is changed in place, so this case must stay after those that rely on its original
    // difficulty. The good board has one figure, no tools and just three reachable boards (orange
    // in row 1, 2 or 3), which falls short of every condition tested here.
    level.difficulty = Level::Difficulty::hard;
    const auto hardFailures = checkLevel(level, good).failures;
    EXPECT_TRUE(mentions(hardFailures, "two figures"));
    EXPECT_TRUE(mentions(hardFailures, "two kinds of tool"));
    EXPECT_TRUE(mentions(hardFailures, "reachable boards"));
    EXPECT_TRUE(mentions(hardFailures, "do not suit a level of difficulty hard"));
}

TEST(BoardSolver, PlacementsIgnoreFinishesAndKeepTheFewestTaps) {
    // Orange reaches the lower row only once the rotator faces down, and the far cell once it faces right.
    const Board board{{3, 2},
                      {figure(Figure::ID::orange, Direction::right, {0, 0}, {1, 0})},
                      {Tool{Rotator{{1, 0}, Direction::up, Rotator::Type::dynamic}}},
                      {}};
    // Tuples bring their own equality, so the whole result is compared at once, its order
    // included. Two turns and two steps reach (1, 1) in 4 taps; three turns and two steps reach
    // (2, 0) in 5. Boards that differ only in the rotator's direction share one entry.
    std::vector<std::tuple<Point, std::size_t, std::uint64_t>> reached;
    for (const Placement& placement : BoardSolver(board).placements(1000)) {
        ASSERT_EQ(placement.positions.size(), 1u);
        reached.emplace_back(placement.positions.front(), placement.taps, placement.ways);
    }
    // The finish on (1, 0) would end the game there; free play goes on past it.
    EXPECT_EQ(reached, (std::vector<std::tuple<Point, std::size_t, std::uint64_t>>{
                           {{0, 0}, 0, 1}, {{1, 0}, 1, 1}, {{1, 1}, 4, 1}, {{2, 0}, 5, 1}}));
    // The limit counts boards, not placements: the rotator's four directions alone already exceed
    // 3.
    EXPECT_THROW(BoardSolver(board).placements(3), SolverError);
}

TEST(BoardGenerator, AssessesWhatTheSolutionUses) {
    // Orange walks three plain steps, turns on the static rotator and steps down; the barrier only
    // stands there and the dynamic rotator is never turned.
    const Board board{{5, 3},
                      {figure(Figure::ID::orange, Direction::right, {0, 0}, {4, 2})},
                      {Tool{Rotator{{4, 0}, Direction::down, Rotator::Type::static_}},
                       Tool{Rotator{{0, 2}, Direction::up, Rotator::Type::dynamic}}, Tool{Barrier{{2, 2}}}},
                      {}};
    platform::SeededRandom random(1);
    const std::optional<GeneratedBoard> assessed = BoardGenerator(GeneratorSpec{}, random).assess(board);
    ASSERT_TRUE(assessed.has_value());
    // The board went in with an empty solution, so this list was filled in by assess.
    EXPECT_EQ(assessed->board.solution.pellwyn,
              (std::vector<Point>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}));
    // The idle tool is the dynamic rotator; the barrier counts as taking part although orange
    // never touches it.
    EXPECT_EQ(assessed->idleTools, 1u);
    EXPECT_EQ(assessed->walkingSteps, 1u);
    EXPECT_EQ(assessed->pushes, 0u);
    EXPECT_EQ(assessed->interactingKinds, 2u); // the static rotator and the barrier
}

TEST(BoardGenerator, FindsABoardThatMeetsItsSpec) {
    GeneratorSpec spec;
    spec.size = {4, 4};
    spec.figures = 2;
    spec.staticRotators = 1;
    spec.dynamicRotators = 1;
    spec.minimumTaps = 5;
    spec.maximumTaps = 7;
    spec.minimumStates = 50;
    spec.steps = 60;
    platform::SeededRandom random(7);
    const std::optional<GeneratedBoard> found = BoardGenerator(spec, random).run();
    ASSERT_TRUE(found.has_value());
    const Board& board = found->board;
    EXPECT_EQ(board.size, spec.size);
    EXPECT_EQ(board.figures.size(), 2u);
    EXPECT_EQ(board.tools.size(), 2u);
    EXPECT_TRUE(board.issues().empty());
    // An independent search, so the stored length is compared with a fresh result and not with the
    // generator's own report.
    const SolverReport report = BoardSolver(board).solve();
    ASSERT_TRUE(report.shortest.has_value());
    EXPECT_EQ(report.shortest->size(), board.solution.pellwyn.size());
    EXPECT_GE(board.solution.pellwyn.size(), spec.minimumTaps);
    EXPECT_LE(board.solution.pellwyn.size(), spec.maximumTaps);
}

} // namespace
