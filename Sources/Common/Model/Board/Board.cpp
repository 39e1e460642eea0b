/*
 * Answers questions about a board without changing it: which cells are free, what lies on a cell,
 * whether a figure may enter it and whether the puzzle is solved. Nothing is cached; each answer
 * is worked out from the current figures and tools, so gate states follow the figures by
 * themselves. Lookups scan the lists from the front, which makes list order decide when several
 * pieces match.
 */
#include "Sources/Common/Model/Board/Board.hpp"

#include <algorithm>

namespace pellwyn {

std::vector<Point> Board::Tile::positions() const {
    if (const Figure* tileFigure = figure()) {
        // A figure standing on its finish lists the same cell twice; positions() of the board
        // absorbs that with a set.
        return {tileFigure->position, tileFigure->finish};
    }
    return std::get<Tool>(value).positions();
}

std::size_t Board::GateStateHash::operator()(const GateState& gateState) const noexcept {
    std::size_t seed = std::hash<Gate>{}(gateState.gate);
    // The shifted seed is mixed in so that the same gate hashes differently, as a rule, when
    // opened and when closed.
    seed ^= std::hash<Gate::State>{}(gateState.state) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

std::vector<Board::Tile> Board::tiles() const {
    std::vector<Tile> result;
    result.reserve(figures.size() + tools.size());
    for (const Figure& each : figures) {
        result.push_back(Tile{each});
    }
    for (const Tool& each : tools) {
        result.push_back(Tile{each});
    }
    return result;
}

std::vector<Point> Board::positions() const {
    std::unordered_set<Point> occupied;
    for (const Tile& tile : tiles()) {
        for (const Point& point : tile.positions()) {
            occupied.insert(point);
        }
    }
    std::vector<Point> result;
    // Walking the board's cells instead of the set gives a stable order, which an unordered set
    // lacks. A 3 × 3 board whose only piece is a figure at (0, 0) with its finish at (2, 2) yields
    // 7 cells.
    for (const Point& point : size.allPoints()) {
        if (!occupied.contains(point)) {
            result.push_back(point);
        }
    }
    return result;
}

std::optional<Figure> Board::figure(const Point& point) const {
    for (const Figure& each : figures) {
        if (each.position == point || each.finish == point) {
            return each;
        }
    }
    return std::nullopt;
}

std::optional<Tool> Board::tool(const Point& point) const {
    if (auto index = toolIndex(point)) {
        return tools[*index];
    }
    return std::nullopt;
}

std::optional<std::size_t> Board::toolIndex(const Point& point) const {
    for (std::size_t index = 0; index < tools.size(); ++index) {
        if (tools[index].covers(point)) {
            return index;
        }
    }
    return std::nullopt;
}

bool Board::isSolved() const {
    return std::all_of(figures.begin(), figures.end(),
                       [](const Figure& each) { return each.position == each.finish; });
}

std::vector<Gate> Board::gates() const {
    std::vector<Gate> result;
    for (const Tool& each : tools) {
        if (const Gate* gate = each.gate()) {
            result.push_back(*gate);
        }
    }
    return result;
}

std::vector<Board::GateState> Board::gateStates() const {
    std::vector<GateState> result;
    for (const Tool& each : tools) {
        if (const Gate* gate = each.gate()) {
            result.push_back({*gate, gate->isClosed(figures) ? Gate::State::closed : Gate::State::opened});
        }
    }
    return result;
}

// Looks at the board's edge and the tools only; whether another figure already stands on the cell
// is for the caller to check.
bool Board::isEnterable(const Point& point) const {
    if (!size.contains(point)) {
        return false;
    }
    auto index = toolIndex(point);
    if (!index) {
        return true;
    }
    // Only the first tool covering the cell is consulted.
    const Tool& found = tools[*index];
    if (found.barrier()) {
        return false;
    }
    if (const Gate* gate = found.gate()) {
        // A platform never blocks; the barrier cell opens while a figure stands on either cell.
        return gate->platform == point || !gate->isClosed(figures);
    }
    // The remaining tools, rotators and portals, let a figure in.
    return true;
}

std::optional<std::size_t> Board::figureIndex(Figure::ID id) const {
    for (std::size_t index = 0; index < figures.size(); ++index) {
        if (figures[index].id == id) {
            return index;
        }
    }
    return std::nullopt;
}

} // namespace pellwyn
