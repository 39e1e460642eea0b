// Breadth-first search over every board reachable by taps, with the project's own rules engine.
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace pellwyn::tools {

struct SolverReport {
    // A shortest tap list that solves the board; nothing when no reachable board is solved.
    std::optional<std::vector<Point>> shortest;
    // Boards reachable from the start, the start included.
    std::size_t reachableStates = 0;
    // Distinct tap lists of the shortest length (saturates at the maximum of the type).
    std::uint64_t shortestSolutionCount = 0;
    // Reachable boards from which no solved board can be reached any more.
    std::size_t deadStates = 0;
    // The largest number of taps any reachable board needs from the start.
    std::size_t depth = 0;
};

// An arrangement of the figures' cells reached in free play, where finishes do not end the game.
struct Placement {
    // Each figure's cell, in the board's figure order.
    std::vector<Point> positions;
    // The fewest taps that reach it.
    std::size_t taps = 0;
    // Distinct tap lists of that length that reach it (saturates at the maximum of the type).
    std::uint64_t ways = 0;
};

class BoardSolver {
public:
    // Boards too big to pack a state into 64 bits are refused.
    explicit BoardSolver(Board board);

    // Explores every reachable board; `firstTap` forces the first tap of the shortest list.
    SolverReport solve(std::optional<Point> firstTap = std::nullopt) const;

    // Every arrangement reachable from the start with finishes ignored, in the order first reached;
    // refuses a board from which more than `limit` boards are reachable.
    std::vector<Placement> placements(std::size_t limit) const;

    // The taps that can change `board`: every figure's cell and every dynamic rotator's free cell.
    static std::vector<Point> candidateTaps(const Board& board);

private:
    std::uint64_t key(const Board& board) const;
    Board board(std::uint64_t key) const;

    Board start_;
    std::vector<std::size_t> dynamicRotators_;
    unsigned xBits_ = 0;
    unsigned yBits_ = 0;
};

struct SolverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace pellwyn::tools
