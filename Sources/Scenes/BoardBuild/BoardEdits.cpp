#include "Sources/Scenes/BoardBuild/BoardEdits.hpp"

#include <algorithm>

namespace pellwyn {

namespace {

// Whatever kind the tile is, built on the free cells; nothing when they are too few.
std::optional<Board::Tile> placedTile(const Board::Tile& tile, const std::vector<Point>& free) {
    if (const Figure* figure = tile.figure()) {
        if (free.size() < 2) {
            return std::nullopt;
        }
        return Board::Tile{Figure{figure->id, figure->direction, free[0], free[1]}};
    }
    const Tool& tool = *tile.tool();
    const std::size_t needed = tool.positions().size();
    if (free.size() < needed) {
        return std::nullopt;
    }
    if (const Rotator* rotator = tool.rotator()) {
        return Board::Tile{Tool(Rotator{free[0], rotator->direction, rotator->type})};
    }
    if (tool.portal()) {
        return Board::Tile{Tool(Portal{free[0], free[1]})};
    }
    if (tool.barrier()) {
        return Board::Tile{Tool(Barrier{free[0]})};
    }
    return Board::Tile{Tool(Gate{free[0], free[1]})};
}

// The first figure equal to `figure`, in board order.
std::vector<Figure>::iterator firstEqual(std::vector<Figure>& figures, const Figure& figure) {
    return std::find(figures.begin(), figures.end(), figure);
}

} // namespace

void add(Board& board, const Board::Tile& tile) {
    const auto placed = placedTile(tile, board.positions());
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
        auto found = firstEqual(board.figures, *figure);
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
            board.tools[*index] = Tool(rotator->rotated());
        }
    }
}

void removeTile(Board& board, const Point& point) {
    if (const auto figure = board.figure(point)) {
        std::erase(board.figures, *figure);
        return;
    }
    if (const auto tool = board.tool(point)) {
        std::erase(board.tools, *tool);
    }
}

} // namespace pellwyn
