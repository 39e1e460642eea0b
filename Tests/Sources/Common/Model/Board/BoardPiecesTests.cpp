/*
 * Pins down the small values a board is made of: directions, points, sizes, figure ids and tools.
 * Expected results are compared by value, so equality of these types carries the checks, and some
 * tests cover equality and hashing themselves. Conversions from raw text or numbers answer an
 * empty optional for input they don't know. Moving a tool changes it in place, while turning a
 * rotator gives back a new one. The last test puts such pieces on a board and shows that copies
 * are independent and list order counts.
 */
#include "Sources/Common/Model/Board/Board.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

using namespace pellwyn;
using namespace pellwyn::fixtures;

namespace {

// Turning runs up, left, down, right and back to up, which is counterclockwise on this grid, where
// y grows downwards.
TEST(Direction, RawValuesMatchExactlyAndTurnInOrder) {
    const std::vector<std::pair<Direction, const char*>> names{
        {up, "up"}, {left, "left"}, {down, "down"}, {right, "right"}};
    for (const auto& [direction, name] : names) {
        EXPECT_EQ(rawValue(direction), name);
        EXPECT_EQ(directionFromRawValue(name), direction);
    }
    // Matching is exact: nothing is trimmed or case-folded, so "up " fails because of its trailing
    // space.
    for (const char* text : {"Up", "UP", "north", "", "up "}) {
        EXPECT_EQ(directionFromRawValue(text), std::nullopt) << text;
    }
    EXPECT_EQ(nextDirection(up), left);
    EXPECT_EQ(nextDirection(left), down);
    EXPECT_EQ(nextDirection(down), right);
    EXPECT_EQ(nextDirection(right), up);
}

TEST(Point, NeighboursAndInsideTests) {
    // A neighbour is plain arithmetic and is not clipped to a board: up from row 0 gives row -1.
    // Rejecting such a cell is left to Size::contains.
    EXPECT_EQ((Point{0, 0}.neighbour(up)), (Point{0, -1}));
    EXPECT_EQ((Point{3, 4}.neighbour(right)), (Point{4, 4}));
    EXPECT_EQ((Point{3, 4}.neighbour(left)), (Point{2, 4}));
    EXPECT_EQ((Point{3, 4}.neighbour(down)), (Point{3, 5}));
    EXPECT_FALSE((Size{5, 5}.contains({0, -1})));
    EXPECT_TRUE((Size{5, 5}.contains({4, 4})));
    // Width 4 has columns 0 to 3, so x = 4 is already outside although row 4 fits in height 5.
    EXPECT_FALSE((Size{4, 5}.contains({4, 4})));
    EXPECT_FALSE((Size{5, 4}.contains({4, 4}))); // the row is bounded by the height
}

TEST(Point, HashesAsASetElement) {
    // {1, 2} is listed twice and collapses to one element; {2, 1} stays separate because the
    // coordinates are not interchangeable.
    const std::unordered_set<Point> points{{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(std::hash<Point>{}({1, 2}), std::hash<Point>{}({1, 2}));
}

TEST(Figure, IdsComeFromExactNumbers) {
    EXPECT_EQ(Figure::idFromRawValue(0), orange);
    EXPECT_EQ(Figure::idFromRawValue(1), blue);
    EXPECT_EQ(Figure::idFromRawValue(2), violet);
    EXPECT_EQ(Figure::idFromRawValue(3), std::nullopt);
    EXPECT_EQ(Figure::idFromRawValue(-1), std::nullopt);
}

TEST(Tool, PositionsInTheirFixedOrder) {
    EXPECT_EQ(staticRotator({1, 2}, up).positions(), (std::vector<Point>{{1, 2}}));
    // The from end comes first, then the to end; for a gate it is the platform, then the barrier
    // cell.
    EXPECT_EQ(portal({3, 0}, {0, 4}).positions(), (std::vector<Point>{{3, 0}, {0, 4}}));
    EXPECT_EQ(barrier({2, 2}).positions(), (std::vector<Point>{{2, 2}}));
    EXPECT_EQ(gate({0, 0}, {2, 1}).positions(), (std::vector<Point>{{0, 0}, {2, 1}}));
}

// Parts are tried in the order positions() lists them, and the first one on the cell moves alone.
// With both portal ends on {2, 2}, a move to {4, 4} therefore leaves the to end behind.
TEST(Tool, MoveShiftsOnlyThePartOnTheCell) {
    struct Case {
        const char* name;
        Tool tool;
        Point from;
        Point to;
        Tool expected;
    };
    const std::vector<Case> cases{
        {"rotator keeps direction and type",
         dynamicRotator({1, 1}, left),
         {1, 1},
         {3, 3},
         dynamicRotator({3, 3}, left)},
        {"barrier", barrier({0, 0}), {0, 0}, {1, 0}, barrier({1, 0})},
        {"portal from end", portal({0, 0}, {2, 2}), {0, 0}, {1, 1}, portal({1, 1}, {2, 2})},
        {"portal to end", portal({0, 0}, {2, 2}), {2, 2}, {1, 1}, portal({0, 0}, {1, 1})},
        {"portal ends on one cell: the from end moves",
         portal({2, 2}, {2, 2}),
         {2, 2},
         {4, 4},
         portal({4, 4}, {2, 2})},
        {"gate platform", gate({0, 0}, {2, 1}), {0, 0}, {1, 0}, gate({1, 0}, {2, 1})},
        {"gate barrier cell", gate({0, 0}, {2, 1}), {2, 1}, {3, 3}, gate({0, 0}, {3, 3})},
        {"gate cells on one cell: the platform moves",
         gate({1, 1}, {1, 1}),
         {1, 1},
         {0, 0},
         gate({0, 0}, {1, 1})},
        {"a cell it does not cover", portal({0, 0}, {2, 2}), {1, 1}, {3, 3}, portal({0, 0}, {2, 2})},
    };
    for (const Case& example : cases) {
        // move() works in place, so it needs a copy of the constant example.
        Tool tool = example.tool;
        tool.move(example.from, example.to);
        EXPECT_EQ(tool, example.expected) << example.name;
    }
}

// rotated() itself doesn't look at the type; it is Board::tap that leaves static rotators alone.
TEST(Rotator, FourTurnsComeBackWhateverTheType) {
    for (Rotator::Type type : {Rotator::Type::static_, Rotator::Type::dynamic}) {
        const Rotator start{{2, 3}, down, type};
        Rotator turned = start;
        std::vector<Direction> seen;
        for (int turn = 0; turn < 4; ++turn) {
            turned = turned.rotated();
            seen.push_back(turned.direction);
            EXPECT_EQ(turned.position, start.position);
            EXPECT_EQ(turned.type, type);
        }
        // Starting from down, the four turns give right, up, left and down again.
        EXPECT_EQ(seen, (std::vector<Direction>{right, up, left, down}));
        EXPECT_EQ(turned, start);
    }
    EXPECT_EQ((Rotator{{0, 0}, up, Rotator::Type::dynamic}.imageName()), "dynamic_rotator");
    EXPECT_EQ((Rotator{{0, 0}, up, Rotator::Type::static_}.imageName()), "static_rotator");
}

TEST(Pieces, EqualityAndHashing) {
    EXPECT_EQ(std::hash<Gate>{}(Gate{{0, 0}, {2, 1}}), std::hash<Gate>{}(Gate{{0, 0}, {2, 1}}));
    EXPECT_EQ((Gate{{0, 0}, {2, 1}}), (Gate{{0, 0}, {2, 1}}));
    // Ends are compared in order, so a portal with its ends swapped is a different value, even
    // though it carries figures both ways.
    EXPECT_NE(portal({0, 0}, {1, 0}), portal({1, 0}, {0, 0}));
    EXPECT_NE(staticRotator({0, 0}, up), dynamicRotator({0, 0}, up));
    EXPECT_NE(barrier({1, 1}), staticRotator({1, 1}, up)); // another kind on the same cell
    EXPECT_EQ(Tool::baseFromRawValue("gate"), Tool::Base::gate);
    EXPECT_EQ(Tool::baseFromRawValue("Gate"), std::nullopt);
    EXPECT_EQ(Rotator::typeFromRawValue("dynamic"), Rotator::Type::dynamic);
    EXPECT_EQ(Rotator::typeFromRawValue("static "), std::nullopt);
}

TEST(Board, ListsAreValuesAndOrderMatters) {
    const Board board =
        makeBoard({3, 3}, {figure(orange, up, {0, 1}, {0, 0})}, {barrier({1, 1}), barrier({2, 2})});
    // The copy owns its lists: moving its figure to {2, 1} must leave the original at {0, 1}.
    Board copy = board;
    copy.figures[0].position = {2, 1};
    EXPECT_EQ(board.figures[0].position, (Point{0, 1}));
    Board reordered = board;
    // Same tools, other order: the boards differ, as lookups and gate lists depend on the order of
    // tools.
    std::swap(reordered.tools[0], reordered.tools[1]);
    EXPECT_NE(reordered, board);
}

} // namespace
