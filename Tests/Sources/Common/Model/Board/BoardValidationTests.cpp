/*
 * Checks which problems a board reports about itself and in what order. A table of small boards
 * feeds one parameterized test, which compares the whole issue list and then confirms that the
 * board is unchanged. A separate test asks three of the underlying questions directly. In the
 * table, a board that is solved before the first tap reports solvedOnStart and not wrongSolution,
 * even though it carries no solution.
 */
#include "Sources/Common/Model/Board/Board.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pellwyn;
using namespace pellwyn::fixtures;

namespace {

using Issue = Board::Issue;
using Issues = std::vector<Issue>;

struct ValidationCase {
    std::string name;
    Board board;
    Issues expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the raw contents of the struct.
void PrintTo(const ValidationCase& example, std::ostream* out) {
    *out << example.name;
}

std::vector<ValidationCase> validationCases() {
    // Starts at (0,0) facing right and needs two taps to reach (2,0), one on each cell it leaves:
    // {0,0}, then {1,0}. Cases that give both taps are testing something other than the solution.
    const Figure walker = figure(orange, right, {0, 0}, {2, 0});
    return {
        {"valid", makeBoard({3, 2}, {walker}, {}, {{0, 0}, {1, 0}}), {}},
        {"valid with every tool",
         makeBoard({5, 3}, {walker, figure(blue, down, {4, 0}, {4, 2})},
                   {staticRotator({0, 2}, up), dynamicRotator({1, 2}, up), portal({2, 2}, {3, 0}),
                    barrier({3, 2}), gate({1, 1}, {2, 1})},
                   {{0, 0}, {1, 0}, {4, 0}, {4, 1}}),
         {}},
        {"empty board", makeBoard({3, 3}, {}), {Issue::solvedOnStart, Issue::noFigures}},
        {"no solution", makeBoard({3, 2}, {walker}), {Issue::wrongSolution}},
        {"solution one tap short", makeBoard({3, 2}, {walker}, {}, {{0, 0}}), {Issue::wrongSolution}},
        {"figure on its own finish",
         makeBoard({3, 2}, {figure(orange, right, {1, 1}, {1, 1})}),
         {Issue::solvedOnStart, Issue::tilesOverlap}},
        {"rotator at x = width",
         makeBoard({3, 2}, {walker}, {staticRotator({3, 0}, up)}, {{0, 0}, {1, 0}}),
         {Issue::tilesOutside}},
        {"barrier at y = -1",
         makeBoard({3, 2}, {walker}, {barrier({1, -1})}, {{0, 0}, {1, 0}}),
         {Issue::tilesOutside}},
        {"finish outside",
         makeBoard({3, 2}, {figure(orange, right, {0, 0}, {3, 0})}),
         {Issue::wrongSolution, Issue::tilesOutside}},
        {"finish on a tool",
         makeBoard({3, 2}, {walker}, {staticRotator({2, 0}, right)}, {{0, 0}, {1, 0}}),
         {Issue::tilesOverlap}},
        {"portal ends on one cell",
         makeBoard({3, 2}, {walker}, {portal({1, 1}, {1, 1})}, {{0, 0}, {1, 0}}),
         {Issue::tilesOverlap}},
        {"gate cells on one cell",
         makeBoard({3, 2}, {walker}, {gate({2, 1}, {2, 1})}, {{0, 0}, {1, 0}}),
         {Issue::tilesOverlap}},
        // The engine moves the first figure of a colour, so the second one never reaches its finish.
        {"two figures of one colour",
         makeBoard({3, 2}, {walker, figure(orange, right, {0, 1}, {2, 1})}, {},
                   {{0, 0}, {1, 0}, {0, 1}, {1, 1}}),
         {Issue::wrongSolution, Issue::duplicatedFigures}},
        {"everything at once, in the fixed order",
         makeBoard({3, 2}, {figure(orange, up, {0, 0}, {0, 0}), figure(orange, up, {1, 1}, {1, 1})},
                   {barrier({5, 5})}),
         {Issue::solvedOnStart, Issue::tilesOutside, Issue::tilesOverlap, Issue::duplicatedFigures}},
    };
}

class Validation : public testing::TestWithParam<ValidationCase> {};

TEST_P(Validation, ListsEveryIssueInTheFixedOrder) {
    const Board board = GetParam().board;
    // Vector equality compares positions too, so the right issues in another order fail.
    EXPECT_EQ(board.issues(), GetParam().expected);
    EXPECT_EQ(board, GetParam().board); // validation replays a copy
}

// Cases are numbered by position, with "valid" as /0, so inserting one in the middle renumbers the
// tests after it.
INSTANTIATE_TEST_SUITE_P(Board, Validation, testing::ValuesIn(validationCases()));

TEST(Validation, PartQueries) {
    // Rows run from 0 to 1 here, so the barrier at (2,2) lies outside. Both figures finish on
    // (2,1), which is the overlap, while their colours differ and so count as unique.
    const Board board = makeBoard(
        {3, 2}, {figure(orange, up, {0, 0}, {2, 1}), figure(blue, up, {1, 0}, {2, 1})}, {barrier({2, 2})});
    EXPECT_FALSE(board.areTilesInside());
    EXPECT_TRUE(board.hasOverlappingTiles());
    EXPECT_TRUE(board.hasUniqueFigures());
}

} // namespace
