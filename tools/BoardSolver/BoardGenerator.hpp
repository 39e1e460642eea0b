// Authoring aid: anneals piece placements towards boards with long, tightly ordered shortest solutions.
#pragma once

#include "Platform/Core/RandomSource.hpp"
#include "Sources/Common/Model/Board/Board.hpp"
#include "tools/BoardSolver/BoardSolver.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace pellwyn::tools {

struct GeneratorSpec {
    Size size{5, 6};
    std::size_t figures = 2;
    std::size_t staticRotators = 0;
    std::size_t dynamicRotators = 0;
    std::size_t portals = 0;
    std::size_t barriers = 0;
    std::size_t gates = 0;
    std::size_t minimumTaps = 14;
    std::size_t maximumTaps = 24;
    // Reachable boards wanted; more than this earns nothing.
    std::size_t minimumStates = 5000;
    std::size_t steps = 2000;
    // Boards from which free play reaches more boards than this are passed over.
    std::size_t stateLimit = 300000;
};

struct GeneratedBoard {
    // The board with finishes and a shortest solution.
    Board board;
    SolverReport report;
    double score = 0;
    // Tools (barriers aside) that no tap of the solution uses; a dynamic rotator that is never turned
    // counts as idle.
    std::size_t idleTools = 0;
    std::size_t pushes = 0;
    // Taps that turn a dynamic rotator again right after turning it.
    std::size_t repeatedTurns = 0;
    // Plain steps of one figure beyond the second in a row.
    std::size_t walkingSteps = 0;
    // Kinds of tool the solution uses (rotators of both types are one kind; barriers count as present).
    std::size_t interactingKinds = 0;
};

class BoardGenerator {
public:
    BoardGenerator(GeneratorSpec spec, platform::RandomSource& random);

    // Anneals from `start` (its pieces, finishes ignored) or from a random placement of the spec's pieces;
    // nothing when no board in the search had a solution of a length the spec allows.
    std::optional<GeneratedBoard> run(std::optional<Board> start = std::nullopt);

    // Picks finishes for the pieces as placed, solves and scores the result.
    std::optional<GeneratedBoard> evaluate(Board board) const;
    // Solves and scores a board with its own finishes; nothing when it has no solution.
    std::optional<GeneratedBoard> assess(const Board& board) const;

private:
    Board randomBoard();
    Board mutated(const Board& board);
    std::vector<Point> freeCells(const Board& board) const;
    Point randomCell(const Board& board, std::optional<Point> near);

    GeneratorSpec spec_;
    platform::RandomSource& random_;
};

} // namespace pellwyn::tools
