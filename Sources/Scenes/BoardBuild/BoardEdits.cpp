/*
 * Edits a board's figures and tools in place, by cell. Adding visits the picked tile's variant to
 * build a copy on free cells, then appends it to the matching list. The other edits look for a
 * figure on the cell first and turn to the tools only when there is none.
 */
#include "Sources/Scenes/BoardBuild/BoardEdits.hpp"

#include <algorithm>
#include <optional>
#include <variant>

namespace pellwyn {

namespace {

// A copy of the picked tile on the first free cells, as many as its kind covers; nothing when they are too
// few. Only the tile's kind, colour, direction and rotator type count.
struct Placement {
    // Refers to the caller's list, so a placement must not outlive it.
    const std::vector<Point>& free;

    std::optional<Board::Tile> operator()(const Figure& figure) const {
        // The count is checked before indexing: with one free cell the result is empty and free[1]
        // is never read. With (1, 0) and (2, 0) free, the figure stands on (1, 0) and finishes on
        // (2, 0).
        return fits(2) ? placed(Figure{figure.id, figure.direction, free[0], free[1]}) : std::nullopt;
    }
    // Visits the inner variant with this same object, so each kind of tool reaches its own
    // overload below.
    std::optional<Board::Tile> operator()(const Tool& tool) const { return std::visit(*this, tool.value); }
    std::optional<Board::Tile> operator()(const Rotator& rotator) const {
        return fits(1) ? placed(Tool(Rotator{free[0], rotator.direction, rotator.type})) : std::nullopt;
    }
    std::optional<Board::Tile> operator()(const Portal& /*portal*/) const {
        return fits(2) ? placed(Tool(Portal{free[0], free[1]})) : std::nullopt;
    }
    std::optional<Board::Tile> operator()(const Barrier& /*barrier*/) const {
        return fits(1) ? placed(Tool(Barrier{free[0]})) : std::nullopt;
    }
    std::optional<Board::Tile> operator()(const Gate& /*gate*/) const {
        return fits(2) ? placed(Tool(Gate{free[0], free[1]})) : std::nullopt;
    }

private:
    bool fits(std::size_t cells) const { return free.size() >= cells; }
    static std::optional<Board::Tile> placed(std::variant<Figure, Tool> value) {
        return Board::Tile{std::move(value)};
    }
};

// The first figure equal to `figure`, in board order.
std::vector<Figure>::iterator firstEqual(std::vector<Figure>& figures, const Figure& figure) {
    return std::find(figures.begin(), figures.end(), figure);
}

} // namespace

void addTile(Board& board, const Board::Tile& tile) {
    const auto free = board.positions();
    const auto placed = std::visit(Placement{free}, tile.value);
    if (!placed) {
        return;
    }
    if (const Figure* figure = placed->figure()) {
        board.figures.push_back(*figure);
    } else {
        board.tools.push_back(*placed->tool());
    }
}

void moveTile(Board& board, const Point& from, const Point& to) {
    if (const auto figure = board.figure(from)) {
        // The iterator is used without an end check, which relies on the figure found by cell
        // being an element of board.figures.
        auto found = firstEqual(board.figures, *figure);
        // One call moves one part: when position and finish share the cell, only the position
        // goes.
        if (found->position == from) {
            found->position = to;
        } else if (found->finish == from) {
            found->finish = to;
        }
        return;
    }
    if (const auto index = board.toolIndex(from)) {
        board.tools[*index].move(from, to);
    }
}

void rotateTile(Board& board, const Point& point) {
    if (const auto figure = board.figure(point)) {
        // Only the figure itself turns; its finish has no direction.
        if (figure->position == point) {
            auto found = firstEqual(board.figures, *figure);
            found->direction = nextDirection(found->direction);
        }
        return;
    }
    if (const auto index = board.toolIndex(point)) {
        if (const Rotator* rotator = board.tools[*index].rotator()) {
            // The turned tool is complete before the assignment replaces the element that the
            // rotator was taken from.
            board.tools[*index] = Tool(rotator->rotated());
        }
    }
}

void removeTile(Board& board, const Point& point) {
    if (const auto figure = board.figure(point)) {
        // Erases by value, so every figure equal to this one goes.
        std::erase(board.figures, *figure);
        return;
    }
    if (const auto tool = board.tool(point)) {
        std::erase(board.tools, *tool);
    }
}

} // namespace pellwyn
