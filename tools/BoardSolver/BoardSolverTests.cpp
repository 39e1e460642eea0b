#include "tools/BoardSolver/BoardFileChecks.hpp"
#include "tools/BoardSolver/BoardSolver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace pellwyn;
using namespace pellwyn::tools;

namespace {

Figure figure(Figure::ID id, Direction direction, Point position, Point finish) {
    return Figure{id, direction, position, finish};
}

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
    EXPECT_EQ(report.shortestSolutionCount, 1u);
    Board replay = board;
    replay.apply(*report.shortest);
    EXPECT_TRUE(replay.isSolved());
    // Orange sent up, left or right from the rotator is stuck for good.
    EXPECT_GT(report.reachableStates, 4u);
    EXPECT_GT(report.deadStates, 0u);
}

TEST(BoardSolver, ReportsNoSolutionForAnUnsolvableBoard) {
    const Board board{{3, 1}, {figure(Figure::ID::orange, Direction::left, {1, 0}, {2, 0})}, {}, {}};
    const SolverReport report = BoardSolver(board).solve();
    EXPECT_FALSE(report.shortest.has_value());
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
    EXPECT_EQ(forced.reachableStates, free.reachableStates);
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
    const auto detourFailures = checkLevel(level, detour).failures;
    EXPECT_TRUE(mentions(detourFailures, "returns to an earlier board"));
    EXPECT_TRUE(mentions(detourFailures, "a shortest one 2"));

    const Board wrongStart{
        {3, 4}, {figure(Figure::ID::orange, Direction::down, {0, 1}, {0, 3})}, {}, {{{0, 1}, {0, 2}}}};
    EXPECT_TRUE(mentions(checkLevel(level, wrongStart).failures, "start hint"));

    const Board wide{{8, 4}, {walker}, {}, {{{1, 1}, {1, 2}}}};
    EXPECT_TRUE(mentions(checkLevel(level, wide).failures, "upright phone"));

    level.difficulty = Level::Difficulty::hard;
    const auto hardFailures = checkLevel(level, good).failures;
    EXPECT_TRUE(mentions(hardFailures, "two figures"));
    EXPECT_TRUE(mentions(hardFailures, "two kinds of tool"));
    EXPECT_TRUE(mentions(hardFailures, "reachable boards"));
    EXPECT_TRUE(mentions(hardFailures, "do not suit a level of difficulty hard"));
}

} // namespace
