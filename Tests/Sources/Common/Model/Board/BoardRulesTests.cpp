/*
 * Exercises what a tap does to a board and what it reports. Two tables drive most of it: one lists
 * taps that move figures, with the expected report and final figures, the other taps that must
 * return nothing and leave the board equal to its former self. A figure tap runs in stages: the
 * line of figures steps, rotators turn those that landed on them, portals carry, and gate changes
 * are worked out from the result. Single tests then cover turning rotators, sequences of taps,
 * coordinates at the limits of their type and the comparison of gate states.
 */
#include "Sources/Common/Model/Board/Board.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

using namespace pellwyn;
using namespace pellwyn::fixtures;

namespace {

using PositionUpdates = std::vector<Figure::PositionUpdate>;
using DirectionUpdates = std::vector<Figure::DirectionUpdate>;
using GateStates = std::vector<Board::GateState>;

// One tap with everything it should report. The lists are compared in order, and an empty list is
// a real expectation: that kind of change must not be reported at all.
struct FigureTapCase {
    std::string name;
    Board board;
    Point tap;
    PositionUpdates moves;
    DirectionUpdates rotations;
    PositionUpdates portations;
    GateStates gates;
    // The figures after the tap, in board order.
    std::vector<Figure> figuresAfter;
};

// gtest finds this overload through the type's namespace and prints the description in failure
// messages; without it the whole case would be dumped in a less readable form.
void PrintTo(const FigureTapCase& example, std::ostream* out) {
    *out << example.name;
}

// Platform {1, 0} and barrier cell {2, 0}. The cases that expect this gate in a report must place
// exactly these cells on their board.
const Gate middleGate{{1, 0}, {2, 0}};

// The case's description as a test name.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    // gtest accepts letters, digits and underscores in a parameter name and needs names to be
    // unique within a suite. "finish cell" becomes finish_cell, so two descriptions that differ
    // merely in punctuation would clash.
    std::string name;
    for (char c : info.param.name) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// Fields follow the struct: name, board, tap, moves, rotations, portations, gates, figures
// afterwards. Moves are listed from the tapped figure outwards, while the final figures keep board
// order. In the push case the board lists blue, orange, violet, but the moves run orange to {1,
// 0}, violet to {2, 0}, blue to {3, 0}. All of them step in the tapped figure's direction and keep
// their own.
std::vector<FigureTapCase> figureTapCases() {
    // Portals look at the board after the step. With ends {1, 0} and {2, 0}, orange steps from the
    // first to the second, finds the first just vacated and is carried back: it ends where it
    // began, yet the move and the carry are both reported. Rotators act before the carry, so a
    // figure arriving at a far end with a rotator on it doesn't turn. Gates compare the state
    // before the tap with the state after the carry.
    return {
        {"single step onto an empty cell",
         makeBoard({4, 1}, {figure(orange, right, {0, 0}, {3, 0})}),
         {0, 0},
         {{orange, {1, 0}}},
         {},
         {},
         {},
         {figure(orange, right, {1, 0}, {3, 0})}},
        {"walks onto and past its own finish",
         makeBoard({4, 1}, {figure(orange, right, {1, 0}, {2, 0})}, {}),
         {1, 0},
         {{orange, {2, 0}}},
         {},
         {},
         {},
         {figure(orange, right, {2, 0}, {2, 0})}},
        {"pushes the whole line, nearest first, each keeping its direction",
         makeBoard({5, 2}, {figure(blue, up, {2, 0}, {0, 1}), figure(orange, right, {0, 0}, {1, 1}),
                            figure(violet, down, {1, 0}, {2, 1})}),
         {0, 0},
         {{orange, {1, 0}}, {violet, {2, 0}}, {blue, {3, 0}}},
         {},
         {},
         {},
         {figure(blue, up, {3, 0}, {0, 1}), figure(orange, right, {1, 0}, {1, 1}),
          figure(violet, down, {2, 0}, {2, 1})}},
        {"a gap ends the line: the figure beyond is not pushed",
         makeBoard({4, 1}, {figure(orange, right, {0, 0}, {3, 0}), figure(blue, left, {2, 0}, {0, 0})}),
         {0, 0},
         {{orange, {1, 0}}},
         {},
         {},
         {},
         {figure(orange, right, {1, 0}, {3, 0}), figure(blue, left, {2, 0}, {0, 0})}},
        {"a static rotator sets the direction",
         makeBoard({3, 3}, {figure(orange, right, {0, 1}, {2, 2})}, {staticRotator({1, 1}, down)}),
         {0, 1},
         {{orange, {1, 1}}},
         {{orange, down}},
         {},
         {},
         {figure(orange, down, {1, 1}, {2, 2})}},
        {"a rotator facing the figure's way is still listed",
         makeBoard({3, 1}, {figure(orange, right, {0, 0}, {2, 0})}, {dynamicRotator({1, 0}, right)}),
         {0, 0},
         {{orange, {1, 0}}},
         {{orange, right}},
         {},
         {},
         {figure(orange, right, {1, 0}, {2, 0})}},
        {"pushed figures landing on rotators turn after the tapped one",
         makeBoard({4, 3}, {figure(orange, right, {0, 1}, {0, 0}), figure(blue, up, {1, 1}, {0, 2})},
                   {staticRotator({1, 1}, down), staticRotator({2, 1}, left)}),
         {0, 1},
         {{orange, {1, 1}}, {blue, {2, 1}}},
         {{orange, down}, {blue, left}},
         {},
         {},
         {figure(orange, down, {1, 1}, {0, 0}), figure(blue, left, {2, 1}, {0, 2})}},
        {"a portal carries to its free other end and keeps the direction",
         makeBoard({4, 3}, {figure(orange, right, {0, 0}, {3, 0})}, {portal({1, 0}, {2, 2})}),
         {0, 0},
         {{orange, {1, 0}}},
         {},
         {{orange, {2, 2}}},
         {},
         {figure(orange, right, {2, 2}, {3, 0})}},
        {"a portal's to end carries back to its from end",
         makeBoard({4, 3}, {figure(orange, down, {2, 1}, {3, 0})}, {portal({1, 0}, {2, 2})}),
         {2, 1},
         {{orange, {2, 2}}},
         {},
         {{orange, {1, 0}}},
         {},
         {figure(orange, down, {1, 0}, {3, 0})}},
        {"an occupied far end keeps the figure on its end",
         makeBoard({4, 3}, {figure(orange, right, {0, 0}, {3, 0}), figure(blue, up, {2, 2}, {3, 2})},
                   {portal({1, 0}, {2, 2})}),
         {0, 0},
         {{orange, {1, 0}}},
         {},
         {},
         {},
         {figure(orange, right, {1, 0}, {3, 0}), figure(blue, up, {2, 2}, {3, 2})}},
        {"a far end on a barrier keeps the figure on its end",
         makeBoard({4, 3}, {figure(orange, right, {0, 0}, {3, 0})},
                   {barrier({2, 2}), portal({1, 0}, {2, 2})}),
         {0, 0},
         {{orange, {1, 0}}},
         {},
         {},
         {},
         {figure(orange, right, {1, 0}, {3, 0})}},
        {"stepping onto the adjacent other end carries straight back to the freed cell",
         makeBoard({4, 1}, {figure(orange, right, {1, 0}, {3, 0})}, {portal({1, 0}, {2, 0})}),
         {1, 0},
         {{orange, {2, 0}}},
         {},
         {{orange, {1, 0}}},
         {},
         {figure(orange, right, {1, 0}, {3, 0})}},
        {"a pushed figure is carried too, and gets no rotation at the far end",
         makeBoard({4, 3}, {figure(orange, right, {0, 0}, {0, 2}), figure(blue, up, {1, 0}, {1, 2})},
                   {staticRotator({3, 2}, left), portal({2, 0}, {3, 2})}),
         {0, 0},
         {{orange, {1, 0}}, {blue, {2, 0}}},
         {},
         {{blue, {3, 2}}},
         {},
         {figure(orange, right, {1, 0}, {0, 2}), figure(blue, up, {3, 2}, {1, 2})}},
        {"moving onto a platform opens the gate",
         makeBoard({4, 2}, {figure(orange, right, {0, 0}, {3, 1})}, {gate({1, 0}, {2, 0})}),
         {0, 0},
         {{orange, {1, 0}}},
         {},
         {},
         {{middleGate, Gate::State::opened}},
         {figure(orange, right, {1, 0}, {3, 1})}},
        {"a figure on the platform may move onto the barrier cell; the gate stays open",
         makeBoard({4, 2}, {figure(orange, right, {1, 0}, {3, 1})}, {gate({1, 0}, {2, 0})}),
         {1, 0},
         {{orange, {2, 0}}},
         {},
         {},
         {},
         {figure(orange, right, {2, 0}, {3, 1})}},
        {"leaving the barrier cell closes the gate",
         makeBoard({4, 2}, {figure(orange, right, {2, 0}, {3, 1})}, {gate({1, 0}, {2, 0})}),
         {2, 0},
         {{orange, {3, 0}}},
         {},
         {},
         {{middleGate, Gate::State::closed}},
         {figure(orange, right, {3, 0}, {3, 1})}},
        {"leaving the platform while another figure holds the barrier cell changes nothing",
         makeBoard({4, 2}, {figure(orange, down, {1, 0}, {3, 1}), figure(blue, up, {2, 0}, {0, 0})},
                   {gate({1, 0}, {2, 0})}),
         {1, 0},
         {{orange, {1, 1}}},
         {},
         {},
         {},
         {figure(orange, down, {1, 1}, {3, 1}), figure(blue, up, {2, 0}, {0, 0})}},
        {"a carry onto a platform opens the gate",
         makeBoard({4, 3}, {figure(orange, right, {0, 2}, {3, 2})},
                   {gate({3, 0}, {2, 1}), portal({1, 2}, {3, 0})}),
         {0, 2},
         {{orange, {1, 2}}},
         {},
         {{orange, {3, 0}}},
         {{Gate{{3, 0}, {2, 1}}, Gate::State::opened}},
         {figure(orange, right, {3, 0}, {3, 2})}},
    };
}

class FigureTap : public testing::TestWithParam<FigureTapCase> {};

TEST_P(FigureTap, ChangesTheBoardAndReportsEveryChange) {
    const FigureTapCase& example = GetParam();
    // tap() changes the board in place, so it runs on a copy and the example stays available as
    // the state before.
    Board board = example.board;

    auto result = board.tap(example.tap);

    // The assertions stop the test here, because the lines below read through the optional and the
    // pointer.
    ASSERT_TRUE(result.has_value());
    // A result holds either a figure move or a rotator turn, and this accessor gives a pointer to
    // the figure part.
    const Board::FigureTapResult* figureResult = result->figure();
    ASSERT_NE(figureResult, nullptr);
    EXPECT_EQ(figureResult->figureMove.positionUpdates, example.moves);
    // A rotation is reported even when the direction stays the same: a figure facing right that
    // lands on a right-facing rotator is still listed.
    EXPECT_EQ(figureResult->toolsUse.rotations, example.rotations);
    EXPECT_EQ(figureResult->toolsUse.portations, example.portations);
    // Stepping from the platform to the same gate's barrier cell reports nothing, since the gate
    // is open before and after.
    EXPECT_EQ(figureResult->gateStatesUpdate, example.gates);
    EXPECT_EQ(board.figures, example.figuresAfter);
    // Only figures change: sizes, tools and the solution stay.
    EXPECT_EQ(board.tools, example.board.tools);
    EXPECT_EQ(board.size, example.board.size);
    EXPECT_EQ(board.solution, example.board.solution);
}

INSTANTIATE_TEST_SUITE_P(Rules, FigureTap, testing::ValuesIn(figureTapCases()),
                         caseName<FigureTap::ParamType>);

// No expected values are needed: the starting board is itself the expected outcome.
struct UnchangedCase {
    std::string name;
    Board board;
    Point tap;
};

void PrintTo(const UnchangedCase& example, std::ostream* out) {
    *out << example.name;
}

std::vector<UnchangedCase> unchangedCases() {
    // Orange stands in the corner facing out of the board, so tapping it does nothing either. Most
    // cases tap some other cell of a board holding this figure.
    const Figure atLeftEdge = figure(orange, left, {0, 0}, {2, 0});
    // The finish case shows that a tap needs a figure's position: board.figure() would also find
    // orange by its finish {2, 0}. A pushed line moves as a whole or not at all, so with blue
    // stopped by the barrier at {2, 0} orange stays too. In the last case the blocked figure still
    // claims the tap, and the rotator beneath it must not turn instead.
    return {
        {"empty cell", makeBoard({3, 2}, {atLeftEdge}), {1, 1}},
        {"finish cell", makeBoard({3, 2}, {atLeftEdge}), {2, 0}},
        {"static rotator", makeBoard({3, 2}, {atLeftEdge}, {staticRotator({1, 1}, up)}), {1, 1}},
        {"barrier", makeBoard({3, 2}, {atLeftEdge}, {barrier({1, 1})}), {1, 1}},
        {"portal end", makeBoard({3, 2}, {atLeftEdge}, {portal({1, 1}, {2, 1})}), {2, 1}},
        {"gate cell", makeBoard({3, 2}, {atLeftEdge}, {gate({1, 1}, {2, 1})}), {2, 1}},
        {"outside the board", makeBoard({3, 2}, {atLeftEdge}), {-1, 0}},
        {"figure facing the edge", makeBoard({3, 2}, {atLeftEdge}), {0, 0}},
        {"figure facing a barrier",
         makeBoard({3, 1}, {figure(orange, right, {0, 0}, {2, 0})}, {barrier({1, 0})}),
         {0, 0}},
        {"line pushed into a barrier",
         makeBoard({4, 1}, {figure(orange, right, {0, 0}, {3, 0}), figure(blue, up, {1, 0}, {0, 0})},
                   {barrier({2, 0})}),
         {0, 0}},
        {"line pushed into the edge",
         makeBoard({2, 1}, {figure(orange, right, {0, 0}, {1, 0}), figure(blue, up, {1, 0}, {0, 0})}),
         {0, 0}},
        {"figure facing a closed gate's barrier cell",
         makeBoard({3, 2}, {figure(orange, right, {0, 0}, {2, 1})}, {gate({0, 1}, {1, 0})}),
         {0, 0}},
        {"blocked figure standing on a dynamic rotator",
         makeBoard({3, 1}, {figure(orange, left, {0, 0}, {2, 0})}, {dynamicRotator({0, 0}, up)}),
         {0, 0}},
    };
}

class UnchangedTap : public testing::TestWithParam<UnchangedCase> {};

TEST_P(UnchangedTap, ReturnsNothingAndLeavesTheBoard) {
    Board board = GetParam().board;
    EXPECT_EQ(board.tap(GetParam().tap), std::nullopt);
    // Comparing whole boards also catches a turned rotator or a changed direction, not just a
    // moved figure.
    EXPECT_EQ(board, GetParam().board);
}

INSTANTIATE_TEST_SUITE_P(Rules, UnchangedTap, testing::ValuesIn(unchangedCases()),
                         caseName<UnchangedTap::ParamType>);

TEST(Rules, DynamicRotatorTurnsThroughEveryDirectionAndReportsTheOldOne) {
    Board board = makeBoard({3, 3}, {figure(orange, up, {0, 2}, {0, 0})}, {dynamicRotator({1, 1}, up)});
    const std::vector<Direction> turns{left, down, right, up};
    // Carries the direction from one tap to the next, because the report names the rotator as it
    // was before the turn.
    Direction before = up;
    for (Direction expected : turns) {
        auto result = board.tap({1, 1});
        ASSERT_TRUE(result.has_value());
        ASSERT_NE(result->rotator(), nullptr);
        // The first tap reports the rotator facing up together with the new direction left; the
        // board by then already holds the one facing left.
        EXPECT_EQ(result->rotator()->rotator, (Rotator{{1, 1}, before, Rotator::Type::dynamic}));
        EXPECT_EQ(result->rotator()->direction, expected);
        EXPECT_EQ(board.tools[0], dynamicRotator({1, 1}, expected));
        before = expected;
    }
    // Orange stands at {0, 2}, off the rotator, so four turns leave it untouched.
    EXPECT_EQ(board.figures[0], figure(orange, up, {0, 2}, {0, 0}));
}

TEST(Rules, FigureOnADynamicRotatorTakesTheTapAndTheRotatorStays) {
    // Figure and dynamic rotator share {0, 0}, and the figure has priority. It leaves to the
    // right, its own direction: the rotator under it acts on landing, not on departure.
    Board board = makeBoard({3, 1}, {figure(orange, right, {0, 0}, {2, 0})}, {dynamicRotator({0, 0}, up)});
    auto result = board.tap({0, 0});
    ASSERT_TRUE(result.has_value());
    ASSERT_NE(result->figure(), nullptr);
    EXPECT_EQ(board.tools[0], dynamicRotator({0, 0}, up));
    EXPECT_EQ(board.figures[0].position, (Point{1, 0}));
}

TEST(Rules, TurnedRotatorIsFoundAtItsOwnIndexAmongEarlierTools) {
    // The rotator sits at index 1, behind a barrier. Writing the turned rotator to any other slot
    // would overwrite a neighbour, so the whole list is compared: right becomes up and the rest
    // stays.
    Board board = makeBoard({4, 1}, {figure(orange, left, {0, 0}, {3, 0})},
                            {barrier({2, 0}), dynamicRotator({1, 0}, right), staticRotator({3, 0}, up)});
    ASSERT_TRUE(board.tap({1, 0}).has_value());
    EXPECT_EQ(board.tools,
              (std::vector<Tool>{barrier({2, 0}), dynamicRotator({1, 0}, up), staticRotator({3, 0}, up)}));
}

TEST(Rules, GateOpensAndClosesAcrossTaps) {
    // Orange steps onto the platform, blue passes the barrier cell, orange leaves.
    Board board =
        makeBoard({4, 3}, {figure(orange, down, {0, 0}, {0, 2}), figure(blue, right, {1, 1}, {3, 1})},
                  {gate({0, 1}, {2, 1})});
    const Gate theGate{{0, 1}, {2, 1}};

    // Blue faces the barrier cell {2, 1} while the platform {0, 1} is empty, so it can't step.
    EXPECT_EQ(board.tap({1, 1}), std::nullopt); // closed

    // Orange steps down from {0, 0} to the platform {0, 1}, which opens the gate.
    auto opened = board.tap({0, 0});
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->figure()->gateStatesUpdate, (GateStates{{theGate, Gate::State::opened}}));

    // Blue enters {2, 1}. The gate was open already, so there is no change to report.
    auto onBarrier = board.tap({1, 1});
    ASSERT_TRUE(onBarrier.has_value());
    EXPECT_TRUE(onBarrier->figure()->gateStatesUpdate.empty());

    // Orange leaves the platform; blue on the barrier cell keeps the gate open.
    ASSERT_TRUE(board.tap({0, 1}).has_value());
    EXPECT_EQ(board.gateStates(), (GateStates{{theGate, Gate::State::opened}}));

    // Blue moves on to {3, 1}. Both gate cells are now empty and the gate closes, with orange at
    // {0, 2} and blue on their finishes.
    auto closed = board.tap({2, 1});
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->figure()->gateStatesUpdate, (GateStates{{theGate, Gate::State::closed}}));
    EXPECT_TRUE(board.isSolved());
}

TEST(Rules, ApplyEqualsTappingInTurnAndSkipsTapsThatChangeNothing) {
    const Board start =
        makeBoard({4, 4}, {figure(orange, right, {0, 0}, {3, 3}), figure(blue, down, {2, 0}, {0, 3})},
                  {staticRotator({3, 0}, down), dynamicRotator({1, 2}, up), portal({2, 2}, {0, 1})});
    // Four of these taps count. Orange steps to {1, 0}; the rotator turns left; orange steps to
    // {2, 0} and pushes blue to {3, 0}; the rotator turns down. The tap on {2, 0} fails because
    // blue would leave the board, {3, 3} and {2, 1} hold no piece to act on, and {9, 9} is
    // outside.
    const std::vector<Point> taps{{0, 0}, {3, 3}, {1, 2}, {1, 0}, {2, 1}, {1, 2}, {2, 0}, {9, 9}};
    Board tapped = start;
    for (const Point& point : taps) {
        tapped.tap(point);
    }
    Board applied = start;
    applied.apply(taps);
    EXPECT_EQ(applied, tapped);
    EXPECT_NE(applied, start);
    // Applying taps plays them on the board but doesn't consume or rewrite the stored solution.
    EXPECT_EQ(applied.solution, start.solution);
}

// Stepping past either end of a signed 64-bit coordinate would overflow, which is undefined in
// C++. The limit has to be noticed before adding or subtracting one, and the missing neighbour
// then counts as outside the board.
TEST(Rules, NeighboursAtTheEndsOfTheCoordinateRangeCountAsOutside) {
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    struct Case {
        Point position;
        Direction direction;
    };
    for (const Case& example : {Case{{lowest, 0}, left}, Case{{0, lowest}, up}, Case{{highest, 0}, right},
                                Case{{0, highest}, down}}) {
        // Even at this size the last column is highest - 1, so the figures of all four cases start
        // outside the board themselves.
        Board board =
            makeBoard({highest, highest}, {figure(orange, example.direction, example.position, {1, 1})});
        EXPECT_FALSE(board.canAdvance(board.figures[0], example.direction));
        EXPECT_EQ(board.tap(example.position), std::nullopt);
        // The line ahead starts at the neighbour, so the figure on the given position is not part
        // of it, and without a neighbour the line is empty.
        EXPECT_TRUE(Board::figuresAhead(example.position, example.direction, board.figures).empty());
    }
}

// Entries are matched as gate and state together, not by index, so the order of the earlier list
// has no effect on the result.
TEST(Rules, ChangedGateStatesKeepsTheAfterOrderAndDropsKnownEntries) {
    const Gate first{{0, 0}, {1, 0}};
    const Gate second{{0, 1}, {1, 1}};
    const GateStates after{{first, Gate::State::opened}, {second, Gate::State::closed}};
    EXPECT_EQ(Board::changedGateStates(after, {{second, Gate::State::opened}, {first, Gate::State::closed}}),
              after);
    // The earlier list doesn't mention the first gate, so its entry counts as changed; the second
    // gate is closed in both lists and drops out.
    EXPECT_EQ(Board::changedGateStates(after, {{second, Gate::State::closed}}),
              (GateStates{{first, Gate::State::opened}}));
}

} // namespace
