// The conditions every shipped level meets, checked on one level and on the whole set.
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Services/Levels/Level.hpp"
#include "tools/BoardSolver/BoardSolver.hpp"

#include <set>
#include <string>
#include <vector>

namespace pellwyn::tools {

// What a level puts in play; rotators count by type since the two behave differently.
enum class ToolKind { staticRotator, dynamicRotator, portal, barrier, gate };

std::string_view name(ToolKind kind);

struct LevelCheck {
    Level level;
    Board board;
    SolverReport report;
    std::set<ToolKind> kindsPresent;
    // Rotators that turned a figure or were turned, portals that carried, gates that changed state.
    std::set<ToolKind> kindsUsed;
    bool pushes = false;
    std::vector<std::string> failures;
};

// The smallest number of reachable boards a hard level may have.
inline constexpr std::size_t hardLevelMinimumStates = 3000;

LevelCheck checkLevel(const Level& level, const Board& board);
// Conditions on the whole catalogue: every tool kind, pushing and three colours appear; difficulty grows.
std::vector<std::string> checkSet(const std::vector<LevelCheck>& checks);

} // namespace pellwyn::tools
