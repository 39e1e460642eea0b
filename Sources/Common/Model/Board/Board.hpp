// One puzzle: its size, figures and tools, and a list of taps; the rules engine, hints and validation.
#pragma once

#include "Sources/Common/Model/Board/BoardHistory.hpp"
#include "Sources/Common/Model/Board/Figure.hpp"
#include "Sources/Common/Model/Board/Gate.hpp"
#include "Sources/Common/Model/Board/Point.hpp"
#include "Sources/Common/Model/Board/Rotator.hpp"
#include "Sources/Common/Model/Board/Size.hpp"
#include "Sources/Common/Model/Board/Tool.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

namespace pellwyn {

struct Board {
    // What the board lists as its tiles: a figure or a tool.
    struct Tile {
        std::variant<Figure, Tool> value;

        bool operator==(const Tile&) const = default;

        const Figure* figure() const { return std::get_if<Figure>(&value); }
        const Tool* tool() const { return std::get_if<Tool>(&value); }
        // A figure's position and finish; a tool's cells.
        std::vector<Point> positions() const;
    };

    // A gate with its state on some board.
    struct GateState {
        Gate gate;
        Gate::State state = Gate::State::closed;

        bool operator==(const GateState&) const = default;
    };

    struct GateStateHash {
        std::size_t operator()(const GateState& gateState) const noexcept;
    };

    // The walk of one tap: the tapped figure first, then the pushed figures nearest first.
    struct FigureMoveResult {
        std::vector<Figure::PositionUpdate> positionUpdates;

        bool operator==(const FigureMoveResult&) const = default;
    };

    // What the tools did to the moved figures, in the order of the walk.
    struct ToolsUseResult {
        std::vector<Figure::DirectionUpdate> rotations;
        std::vector<Figure::PositionUpdate> portations;

        bool operator==(const ToolsUseResult&) const = default;
    };

    struct FigureTapResult {
        FigureMoveResult figureMove;
        ToolsUseResult toolsUse;
        // The gates whose state changed, with their new state, in tools order.
        std::vector<GateState> gateStatesUpdate;

        bool operator==(const FigureTapResult&) const = default;
    };

    // A tapped dynamic rotator: the rotator as it was before the turn, and its new direction.
    struct RotatorTurn {
        Rotator rotator;
        Direction direction = Direction::up;

        bool operator==(const RotatorTurn&) const = default;
    };

    // The outcome of a tap that changed the board.
    struct TapResult {
        std::variant<FigureTapResult, RotatorTurn> value;

        bool operator==(const TapResult&) const = default;

        const FigureTapResult* figure() const { return std::get_if<FigureTapResult>(&value); }
        const RotatorTurn* rotator() const { return std::get_if<RotatorTurn>(&value); }
    };

    // The next tap of the stored solution, or advice to start again.
    struct Hint {
        struct Restart {
            bool operator==(const Restart&) const = default;
        };

        std::variant<Point, Restart> value;

        bool operator==(const Hint&) const = default;

        static Hint position(const Point& point) { return Hint{point}; }
        static Hint restart() { return Hint{Restart{}}; }

        const Point* tapPosition() const { return std::get_if<Point>(&value); }
        bool isRestart() const { return std::holds_alternative<Restart>(value); }
    };

    // Why a built board is rejected; declared in this order, reported in the order of `issues`.
    enum class Issue : std::uint8_t {
        solvedOnStart,
        wrongSolution,
        noFigures,
        duplicatedFigures,
        tilesOverlap,
        tilesOutside,
    };

    // Bounds of a board read from a file: far beyond what the builder makes (12 × 20 cells, three
    // figures), yet small enough that every cell can be drawn and every stored tap replayed at once.
    static constexpr std::int64_t maximumSide = 64;
    static constexpr std::size_t maximumPieces = 1024;
    static constexpr std::size_t maximumTaps = 4096;

    Size size;
    std::vector<Figure> figures;
    std::vector<Tool> tools;
    BoardHistory solution;

    bool operator==(const Board&) const = default;

    // Queries --------------------------------------------------------------------------------------------

    // Every figure, then every tool, in list order.
    std::vector<Tile> tiles() const;
    // The free cells, in `Size::allPoints` order: no figure, finish or tool cell.
    std::vector<Point> positions() const;
    // The first figure whose position or finish is the cell.
    std::optional<Figure> figure(const Point& point) const;
    // The first tool that covers the cell, and its index.
    std::optional<Tool> tool(const Point& point) const;
    std::optional<std::size_t> toolIndex(const Point& point) const;
    // Every figure stands on its finish (true for a board without figures).
    bool isSolved() const;
    std::vector<Gate> gates() const;
    std::vector<GateState> gateStates() const;
    // Whether a figure may move onto the cell: on the board and not a barrier or a closed gate's barrier
    // cell.
    bool isEnterable(const Point& point) const;

    // Rules engine --------------------------------------------------------------------------------------

    // Applies a tap in place; nothing when nothing changed.
    std::optional<TapResult> tap(const Point& point);
    FigureTapResult moveFigure(Figure::ID id);
    std::optional<RotatorTurn> turnRotator(const Point& point);
    std::vector<Figure::PositionUpdate> walkFigure(Figure::ID id);
    // The unbroken line of figures after `point` in `direction`.
    static std::vector<Figure> figuresAhead(const Point& point, Direction direction,
                                            const std::vector<Figure>& figures);
    bool canAdvance(const Figure& figure, Direction direction) const;
    ToolsUseResult useTools(const std::vector<Figure::ID>& movedIds);
    void applyPositionUpdates(const std::vector<Figure::PositionUpdate>& updates);
    void applyToolsUse(const std::vector<Figure::DirectionUpdate>& rotations,
                       const std::vector<Figure::PositionUpdate>& portations);
    void setFigurePosition(std::size_t index, const Point& position);
    void setFigureDirection(std::size_t index, Direction direction);
    void setRotatorDirection(std::size_t index, const Rotator& rotator, Direction direction);
    // The entries of `after` that are not in `before`, in their order.
    static std::vector<GateState>
    changedGateStates(const std::vector<GateState>& after,
                      const std::unordered_set<GateState, GateStateHash>& before);
    // Applies each tap in turn and drops the outcomes; records nothing.
    void apply(const std::vector<Point>& taps);

    // Hints ----------------------------------------------------------------------------------------------

    // Called on the level's board with its stored solution and the taps played so far: the stored tap to
    // make next, restart when the played board is off the solution's path, nothing when it is solved.
    std::optional<Hint> hint(const std::vector<Point>& played) const;

    // Validation -----------------------------------------------------------------------------------------

    // Everything that is wrong, in a fixed order; empty for a valid board.
    std::vector<Issue> issues() const;
    // The case's name ("tilesOutside"); several joined by ", ".
    static std::string_view name(Issue issue);
    static std::string names(const std::vector<Issue>& issues);
    bool areTilesInside() const;
    bool hasOverlappingTiles() const;
    bool hasUniqueFigures() const;

private:
    std::optional<std::size_t> figureIndex(Figure::ID id) const;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Board::GateState> {
    std::size_t operator()(const pellwyn::Board::GateState& gateState) const noexcept {
        return pellwyn::Board::GateStateHash{}(gateState);
    }
};

template <>
struct std::hash<pellwyn::Board::Issue> {
    std::size_t operator()(pellwyn::Board::Issue issue) const noexcept {
        return std::hash<int>{}(static_cast<int>(issue));
    }
};
