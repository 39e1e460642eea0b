/*
 * Checks levels and gathers the problems as messages instead of stopping at the first one.
 * checkLevel replays the stored solution on a copy of the board, compares it with the board's
 * hints and with the shortest solution BoardSolver finds, then applies limits that depend on the
 * difficulty. Along the way it records which kinds of tool are present, which are used and whether
 * a figure was pushed. checkSet reads those LevelCheck results to judge coverage and growing
 * length over the whole set, so it runs after checkLevel.
 */
#include "tools/BoardSolver/BoardFileChecks.hpp"

#include <algorithm>
#include <map>
#include <sstream>

namespace pellwyn::tools {

namespace {

std::string text(const Point& point) {
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

struct TapRange {
    std::size_t minimum;
    std::size_t maximum;
};

// Both ends are inclusive and neighbouring ranges overlap: 9 taps suit easy as well as normal. A
// value outside the enumeration gets {0, 0}, which no solution with taps in it can meet.
TapRange tapRange(Level::Difficulty difficulty) {
    switch (difficulty) {
    case Level::Difficulty::intro:
        return {1, 6};
    case Level::Difficulty::easy:
        return {4, 10};
    case Level::Difficulty::normal:
        return {8, 18};
    case Level::Difficulty::hard:
        return {14, 1000};
    }
    return {0, 0};
}

// Splits rotators by type, which Tool::Base alone does not do; the other kinds map one to one.
ToolKind kindOf(const Tool& tool) {
    switch (tool.base()) {
    case Tool::Base::rotator:
        return tool.rotator()->type == Rotator::Type::dynamic ? ToolKind::dynamicRotator
                                                              : ToolKind::staticRotator;
    case Tool::Base::portal:
        return ToolKind::portal;
    case Tool::Base::barrier:
        return ToolKind::barrier;
    case Tool::Base::gate:
        return ToolKind::gate;
    }
    return ToolKind::barrier;
}

} // namespace

std::string_view name(ToolKind kind) {
    switch (kind) {
    case ToolKind::staticRotator:
        return "static rotator";
    case ToolKind::dynamicRotator:
        return "dynamic rotator";
    case ToolKind::portal:
        return "portal";
    case ToolKind::barrier:
        return "barrier";
    case ToolKind::gate:
        return "gate";
    }
    return "";
}

LevelCheck checkLevel(const Level& level, const Board& board) {
    LevelCheck check{level, board, {}, {}, {}, false, {}};
    auto fail = [&check](std::string message) { check.failures.push_back(std::move(message)); };

    for (const Tool& tool : board.tools) {
        check.kindsPresent.insert(kindOf(tool));
    }
    if (board.size.width < 3 || board.size.width > 7 || board.size.height < 3 || board.size.height > 9) {
        fail("size " + std::to_string(board.size.width) + "x" + std::to_string(board.size.height) +
             " does not suit an upright phone (width 3-7, height 3-9)");
    }
    for (Board::Issue issue : board.issues()) {
        fail("validation issue " + std::string(Board::name(issue)));
    }

    // Replay the stored solution tap by tap.
    const std::vector<Point>& stored = board.solution.pellwyn;
    std::vector<Board> path{board};
    Board replay = board;
    for (std::size_t index = 0; index < stored.size(); ++index) {
        if (replay.isSolved()) {
            fail("solved before stored tap " + std::to_string(index + 1));
        }
        // The tap changes replay in place, so the earlier board is kept to look up which tool
        // stood on the cell a figure moved to.
        const Board before = replay;
        auto result = replay.tap(stored[index]);
        if (!result) {
            fail("stored tap " + std::to_string(index + 1) + " at " + text(stored[index]) +
                 " changes nothing");
            // A tap without effect gives an empty result, so there is nothing to read below and no
            // new board to add to path.
            continue;
        }
        // path starts with the untouched board, so coming back to the start counts as well. The
        // new board is added only after this search, or it would match itself.
        if (std::find(path.begin(), path.end(), replay) != path.end()) {
            fail("stored tap " + std::to_string(index + 1) + " returns to an earlier board");
        }
        path.push_back(replay);
        if (const auto* turn = result->rotator()) {
            (void)turn;
            check.kindsUsed.insert(ToolKind::dynamicRotator);
            continue;
        }
        const auto& figureTap = *result->figure();
        // The tapped figure alone makes one update; a second one means another figure was moved
        // along with it.
        if (figureTap.figureMove.positionUpdates.size() > 1) {
            check.pushes = true;
        }
        // A rotation names a figure but not the tool, so the figure's position update supplies the
        // cell, and the tool standing there before the tap is credited.
        for (const auto& rotation : figureTap.toolsUse.rotations) {
            for (const auto& move : figureTap.figureMove.positionUpdates) {
                if (move.figureId == rotation.figureId) {
                    if (auto tool = before.tool(move.position)) {
                        check.kindsUsed.insert(kindOf(*tool));
                    }
                }
            }
        }
        if (!figureTap.toolsUse.portations.empty()) {
            check.kindsUsed.insert(ToolKind::portal);
        }
        if (!figureTap.gateStatesUpdate.empty()) {
            check.kindsUsed.insert(ToolKind::gate);
        }
    }
    if (!replay.isSolved()) {
        fail("the stored solution does not solve the board");
    }

    // The hint after k stored taps is stored tap k + 1.
    std::vector<Point> played;
    for (std::size_t index = 0; index < stored.size(); ++index) {
        auto hint = board.hint(played);
        if (!hint || !hint->tapPosition() || !(*hint->tapPosition() == stored[index])) {
            fail("the hint after " + std::to_string(index) + " stored taps is not stored tap " +
                 std::to_string(index + 1));
        }
        // The stored tap is played, not the hinted one, so one wrong hint does not throw off the
        // comparisons after it.
        played.push_back(stored[index]);
    }

    if (level.startHint && (stored.empty() || !(stored.front() == *level.startHint))) {
        fail("the first stored tap is not the start hint " + text(*level.startHint));
    }

    try {
        check.report = BoardSolver(board).solve(level.startHint);
    } catch (const SolverError& error) {
        // Without a report the solver comparisons have nothing to work on. The failures gathered
        // so far are returned, and the difficulty limits below are not applied.
        fail(std::string("solver: ") + error.what());
        return check;
    }
    if (!check.report.shortest) {
        fail("the solver finds no solution" +
             std::string(level.startHint ? " starting with the start hint" : ""));
    } else if (check.report.shortest->size() != stored.size()) {
        fail("the stored solution has " + std::to_string(stored.size()) + " taps, a shortest one " +
             std::to_string(check.report.shortest->size()));
    }

    const TapRange range = tapRange(level.difficulty);
    // With normal, 8 and 18 taps pass while 7 and 19 fail.
    if (stored.size() < range.minimum || stored.size() > range.maximum) {
        fail(std::to_string(stored.size()) + " taps do not suit a level of difficulty " +
             std::string(Level::rawValue(level.difficulty)));
    }
    if (level.difficulty == Level::Difficulty::hard) {
        if (board.figures.size() < 2) {
            fail("a hard level needs at least two figures");
        }
        // A working copy, so that adding the barrier and merging the rotators leave kindsUsed as
        // the replay recorded it. Static and dynamic rotators alone end up as one kind and fail;
        // with a barrier on the board they make two and pass.
        std::set<ToolKind> interacting = check.kindsUsed;
        if (check.kindsPresent.contains(ToolKind::barrier)) {
            interacting.insert(ToolKind::barrier);
        }
        if (interacting.contains(ToolKind::staticRotator) && interacting.contains(ToolKind::dynamicRotator)) {
            interacting.erase(ToolKind::dynamicRotator); // rotators of both types are one kind of tool
        }
        if (interacting.size() < 2) {
            fail("a hard level needs at least two kinds of tool in play");
        }
        if (check.report.reachableStates < hardLevelMinimumStates) {
            fail("a hard level needs at least " + std::to_string(hardLevelMinimumStates) +
                 " reachable boards, has " + std::to_string(check.report.reachableStates));
        }
    }
    return check;
}

std::vector<std::string> checkSet(const std::vector<LevelCheck>& checks) {
    std::vector<std::string> failures;
    std::set<ToolKind> kinds;
    bool pushes = false;
    bool threeColours = false;
    std::map<Level::Difficulty, std::pair<std::size_t, std::size_t>> totals; // taps, levels
    for (const LevelCheck& check : checks) {
        kinds.insert(check.kindsPresent.begin(), check.kindsPresent.end());
        pushes = pushes || check.pushes;
        threeColours = threeColours || check.board.figures.size() == 3;
        // The map creates a zero pair the first time a difficulty turns up, and the references add
        // straight into it.
        auto& [taps, levels] = totals[check.level.difficulty];
        taps += check.board.solution.pellwyn.size();
        levels += 1;
    }
    for (ToolKind kind : {ToolKind::staticRotator, ToolKind::dynamicRotator, ToolKind::portal,
                          ToolKind::barrier, ToolKind::gate}) {
        if (!kinds.contains(kind)) {
            failures.push_back("no level has a " + std::string(name(kind)));
        }
    }
    if (!pushes) {
        failures.push_back("no stored solution pushes a figure");
    }
    if (!threeColours) {
        failures.push_back("no level has figures of all three colours");
    }
    double previous = 0;
    for (Level::Difficulty difficulty : {Level::Difficulty::intro, Level::Difficulty::easy,
                                         Level::Difficulty::normal, Level::Difficulty::hard}) {
        // A difficulty without levels gets a zero pair here, and its average is set to 0 instead
        // of dividing by zero. As 0 is not more than previous, such a difficulty is reported too,
        // intro included.
        const auto [taps, levels] = totals[difficulty];
        const double average = levels == 0 ? 0 : static_cast<double>(taps) / static_cast<double>(levels);
        // The average has to grow strictly from one difficulty to the next: intro at 4 taps and
        // easy at 4 is a failure, easy at 4.5 is not.
        if (average <= previous) {
            std::ostringstream message;
            message << Level::rawValue(difficulty) << " levels average " << average
                    << " taps, not more than the easier ones";
            failures.push_back(message.str());
        }
        previous = average;
    }
    return failures;
}

} // namespace pellwyn::tools
