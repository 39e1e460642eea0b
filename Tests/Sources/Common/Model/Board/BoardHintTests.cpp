#include "Sources/Common/Model/Board/Board.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace pellwyn;
using namespace pellwyn::fixtures;

namespace {

using Hint = Board::Hint;

// Orange walks down the left column onto a dynamic rotator that must face right, then along the bottom.
// Stored: turn the rotator, then five steps.
Board level() {
    return makeBoard({4, 3}, {figure(orange, down, {0, 0}, {3, 2}), figure(blue, left, {3, 0}, {1, 0})},
                     {dynamicRotator({0, 2}, down)},
                     {{0, 2}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 0}, {2, 0}});
}

TEST(BoardHint, FollowsTheStoredSolutionStepByStep) {
    const Board board = level();
    const std::vector<Point>& stored = board.solution.pellwyn;
    for (std::size_t played = 0; played < stored.size(); ++played) {
        const std::vector<Point> taps(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(played));
        EXPECT_EQ(board.hint(taps), Hint::position(stored[played])) << played << " taps played";
    }
    EXPECT_EQ(board.hint(stored), std::nullopt);
}

TEST(BoardHint, FindsThePathWhateverTapsReachedTheBoard) {
    const Board board = level();
    struct Case {
        const char* name;
        std::vector<Point> played;
        std::optional<Hint> expected;
    };
    const std::vector<Case> cases{
        // Orange reaches the rotator before it is turned and faces down: no prefix reaches that board.
        {"off the path", {{0, 0}, {0, 1}}, Hint::restart()},
        {"a turn that leaves the path", {{0, 2}, {0, 2}}, Hint::restart()},
        // Four turns bring the rotator back: still on the path at its start.
        {"full turn of the rotator", {{0, 2}, {0, 2}, {0, 2}, {0, 2}}, Hint::position({0, 2})},
        // Stored taps in another order reach the board of the first four stored taps.
        {"other order, same board", {{0, 0}, {0, 2}, {0, 1}, {0, 2}}, Hint::position({1, 2})},
        {"taps that change nothing are harmless", {{1, 1}, {0, 2}, {2, 2}}, Hint::position({0, 0})},
        {"solved in another order",
         {{3, 0}, {2, 0}, {0, 2}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}},
         std::nullopt},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(board.hint(example.played), example.expected) << example.name;
    }
    // Asking changes nothing.
    EXPECT_EQ(board, level());
}

TEST(BoardHint, EmptyStoredSolutionAdvisesRestartUntilSolved) {
    Board board = makeBoard({3, 1}, {figure(orange, right, {0, 0}, {2, 0})});
    EXPECT_EQ(board.hint({}), Hint::restart());
    EXPECT_EQ(board.hint({{0, 0}, {1, 0}}), std::nullopt);
}

TEST(BoardHint, AFullyReplayedBoardThatIsNotSolvedAdvisesRestart) {
    // A stored solution that stops one tap short.
    Board board = makeBoard({3, 1}, {figure(orange, right, {0, 0}, {2, 0})}, {}, {{0, 0}});
    EXPECT_EQ(board.hint({}), Hint::position({0, 0}));
    EXPECT_EQ(board.hint({{0, 0}}), Hint::restart());
}

TEST(BoardHint, ASolutionPassingTheSameBoardTwiceNamesTheTapAfterItsFirstVisit) {
    // Turning the rotator round once returns to the start; the hint at the start is the first stored tap.
    Board board = makeBoard({3, 2}, {figure(orange, right, {0, 0}, {2, 0})}, {dynamicRotator({1, 1}, up)},
                            {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {1, 0}});
    EXPECT_EQ(board.hint({}), Hint::position({1, 1}));
    EXPECT_EQ(board.hint({{1, 1}, {1, 1}, {1, 1}, {1, 1}}), Hint::position({1, 1}));
    EXPECT_EQ(board.hint({{0, 0}}), Hint::position({1, 0}));
}

} // namespace
