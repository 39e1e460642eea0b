/*
 * Pins the fixed catalogue of levels and the value behaviour of a single level. The tests take
 * levels from Level::all(), change copies of them and compare whole values, so a field that
 * changes by accident fails the comparison too. They also fix how a stored state is laid over a
 * level and how states turn into text and back.
 */
#include "Sources/Services/Levels/Level.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace pellwyn;

namespace {

using Difficulty = Level::Difficulty;
using State = Level::State;

TEST(Level, CatalogueListsTheFortyLevelsInMapOrder) {
    // One row of the expected table. The id and the board name are not listed, because they follow
    // from the row's position.
    struct Entry {
        Difficulty difficulty;
        std::optional<Point> startHint;
    };
    // One-letter names keep the table compact enough to compare with the map.
    const Difficulty I = Difficulty::intro, E = Difficulty::easy, N = Difficulty::normal,
                     H = Difficulty::hard;
    // The order is the meaning: the first row is level 1, and the row with Point{2, 0} is the
    // fourteenth and so level 14. Empty braces stand for no start hint.
    const std::vector<Entry> expected{
        {I, Point{1, 1}}, {I, {}}, {I, Point{1, 1}}, {I, Point{2, 2}}, {I, {}}, {E, {}}, {E, {}},
        {E, {}},          {N, {}}, {N, {}},          {N, {}},          {N, {}}, {E, {}}, {I, Point{2, 0}},
        {H, {}},          {E, {}}, {N, {}},          {H, {}},          {E, {}}, {H, {}}, {H, {}},
        {E, {}},          {N, {}}, {H, {}},          {E, {}},          {N, {}}, {N, {}}, {H, {}},
        {H, {}},          {E, {}}, {H, {}},          {N, {}},          {H, {}}, {N, {}}, {N, {}},
        {E, {}},          {N, {}}, {N, {}},          {E, {}},          {N, {}},
    };
    const std::vector<Level> levels = Level::all();
    // This must stop the test on a mismatch, because the loop indexes the expected table with
    // positions from the catalogue.
    ASSERT_EQ(levels.size(), expected.size());
    for (std::size_t index = 0; index < levels.size(); ++index) {
        // Ids count from 1 and positions from 0, so position 0 is level 1 with the board
        // "board_1".
        const int id = static_cast<int>(index) + 1;
        const Level wanted{id, BoardAsset{"board_" + std::to_string(id)}, State::notSolved,
                           expected[index].difficulty, expected[index].startHint};
        EXPECT_EQ(levels[index], wanted) << "level " << id;
    }
}

TEST(Level, SkippingNeverTakesBackASolution) {
    const Level level = Level::all()[6];
    for (auto [from, to] : std::vector<std::pair<State, State>>{{State::notSolved, State::skipped},
                                                                {State::skipped, State::skipped},
                                                                {State::solved, State::solved}}) {
        Level stored = level;
        stored.state = from;
        // The expected level differs from the original in its state alone, so skipping must leave
        // the other compared fields untouched.
        Level expected = level;
        expected.state = to;
        EXPECT_EQ(stored.skipped(), expected) << Level::rawValue(from);
    }
}

TEST(Level, AppliesOnlyItsOwnStoredState) {
    std::vector<Level> levels = Level::all();
    // Id 7 is in the catalogue and 41 is just past its forty levels, so that entry must match
    // nothing.
    const std::map<int, State> stored{{7, State::solved}, {41, State::skipped}};
    for (Level& level : levels) {
        level.applyState(stored);
    }
    for (const Level& level : levels) {
        EXPECT_EQ(level.state, level.id == 7 ? State::solved : State::notSolved) << level.id;
    }
    Level untouched = Level::all()[0];
    // With no entry for its id, a level keeps the state it already has.
    untouched.applyState({});
    EXPECT_EQ(untouched, Level::all()[0]);
}

TEST(Level, EqualityAndHashCoverTheStartHint) {
    Level withHint = Level::all()[0];
    Level without = withHint;
    // A missing hint and a present one must count as different, just like two different points.
    without.startHint.reset();
    EXPECT_NE(withHint, without);
    Level elsewhere = withHint;
    elsewhere.startHint = Point{1, 2};
    EXPECT_NE(withHint, elsewhere);
    // Equal levels must hash alike, even when they come from separate calls. Different levels are
    // not required to have different hashes.
    EXPECT_EQ(std::hash<Level>{}(withHint), std::hash<Level>{}(Level::all()[0]));
}

TEST(Level, StateRawValuesAreExact) {
    for (State state : {State::notSolved, State::solved, State::skipped}) {
        EXPECT_EQ(Level::stateFromRawValue(Level::rawValue(state)), state);
    }
    // "Solved" and "notsolved" differ from real names only in the case of one letter, so matching
    // must be case sensitive.
    for (const char* text : {"done", "Solved", "", "notsolved"}) {
        EXPECT_EQ(Level::stateFromRawValue(text), std::nullopt) << text;
    }
}

} // namespace
