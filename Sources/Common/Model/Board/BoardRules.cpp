// The rules engine: what one tap does to a board.
#include "Sources/Common/Model/Board/Board.hpp"

#include "Utils/UtilsCore/Sources/Builder.hpp"

#include <algorithm>

namespace pellwyn {

// The figures are searched before the rotators, so a figure standing on a dynamic rotator takes
// the tap. If that figure is blocked, the result is nothing and the rotator underneath does not
// turn either.
std::optional<Board::TapResult> Board::tap(const Point& point) {
    auto tapped = std::find_if(figures.begin(), figures.end(),
                               [&](const Figure& each) { return each.position == point; });
    if (tapped != figures.end()) {
        FigureTapResult result = moveFigure(tapped->id);
        // Gates cannot change when nothing moved, so the gate list is not consulted here.
        if (result.figureMove.positionUpdates.empty() && result.toolsUse.rotations.empty() &&
            result.toolsUse.portations.empty()) {
            return std::nullopt;
        }
        return TapResult{std::move(result)};
    }
    if (auto turn = turnRotator(point)) {
        return TapResult{*turn};
    }
    return std::nullopt;
}

// Runs one figure tap in a fixed order: record the gate states, walk the line, let tools act on
// the figures that moved, then compare gate states. The first reading has to come before
// walkFigure, which already changes the positions.
Board::FigureTapResult Board::moveFigure(Figure::ID id) {
    FigureTapResult result;
    const std::vector<GateState> before = gateStates();
    result.figureMove.positionUpdates = walkFigure(id);
    // A blocked walk ends the tap here, so tools never act on a figure that stayed where it was.
    if (result.figureMove.positionUpdates.empty()) {
        return result;
    }
    std::vector<Figure::ID> movedIds;
    movedIds.reserve(result.figureMove.positionUpdates.size());
    for (const auto& update : result.figureMove.positionUpdates) {
        movedIds.push_back(update.figureId);
    }
    result.toolsUse = useTools(movedIds);
    if (!before.empty()) {
        const std::unordered_set<GateState, GateStateHash> beforeSet(before.begin(), before.end());
        result.gateStatesUpdate = changedGateStates(gateStates(), beforeSet);
    }
    return result;
}

// Only a dynamic rotator turns; an empty cell, another kind of tool or a static rotator gives
// nothing. One tap is one step, so a rotator facing up ends facing left.
std::optional<Board::RotatorTurn> Board::turnRotator(const Point& point) {
    auto found = tool(point);
    const Rotator* rotator = found ? found->rotator() : nullptr;
    if (!rotator || rotator->type != Rotator::Type::dynamic) {
        return std::nullopt;
    }
    const Direction direction = rotator->rotated().direction;
    if (auto index = toolIndex(rotator->position)) {
        setRotatorDirection(*index, *rotator, direction);
    }
    return RotatorTurn{*rotator, direction};
}

// Moves the tapped figure one cell and pushes the unbroken line of figures ahead of it, all in the
// tapped figure's direction whatever way the others face. With figures at (0,0) and (1,0) and a
// tap on the first, facing right, they go to (1,0) and (2,0) if (2,0) can be entered; otherwise
// neither moves.
std::vector<Figure::PositionUpdate> Board::walkFigure(Figure::ID id) {
    auto index = figureIndex(id);
    if (!index) {
        return {};
    }
    const Figure tapped = figures[*index];
    std::vector<Figure> line{tapped};
    for (Figure& ahead : figuresAhead(tapped.position, tapped.direction, figures)) {
        line.push_back(std::move(ahead));
    }
    // Only the front figure needs the check, since each figure behind it enters a cell that the
    // one ahead is leaving.
    if (!canAdvance(line.back(), tapped.direction)) {
        return {};
    }
    std::vector<Figure::PositionUpdate> updates;
    updates.reserve(line.size());
    for (const Figure& each : line) {
        // The front figure's neighbour exists, so every neighbour behind it does too.
        updates.push_back({each.id, each.position.neighbour(tapped.direction).value_or(each.position)});
    }
    // All new cells are worked out from copies before any figure is moved, so no step sees a
    // half-moved line.
    applyPositionUpdates(updates);
    return updates;
}

// Collects the figures in consecutive cells from the one next to point, nearest first, and stops
// at the first cell without a figure. The last element is therefore the front of the line, which
// walkFigure relies on.
std::vector<Figure> Board::figuresAhead(const Point& point, Direction direction,
                                        const std::vector<Figure>& figures) {
    std::vector<Figure> line;
    std::optional<Point> cell = point.neighbour(direction);
    while (cell) {
        auto found = std::find_if(figures.begin(), figures.end(),
                                  [&](const Figure& each) { return each.position == *cell; });
        if (found == figures.end()) {
            break;
        }
        line.push_back(*found);
        cell = cell->neighbour(direction);
    }
    return line;
}

// A missing neighbour, at the end of the coordinate range, counts as blocked.
bool Board::canAdvance(const Figure& figure, Direction direction) const {
    auto next = figure.position.neighbour(direction);
    return next && isEnterable(*next);
}

// Decides every effect from the positions after the walk and applies them together at the end. It
// makes one pass, so a figure carried by a portal does not set off anything at its new cell.
Board::ToolsUseResult Board::useTools(const std::vector<Figure::ID>& movedIds) {
    ToolsUseResult result;
    for (Figure::ID id : movedIds) {
        auto index = figureIndex(id);
        if (!index) {
            continue;
        }
        const Figure& moved = figures[*index];
        auto found = toolIndex(moved.position);
        if (!found) {
            continue;
        }
        const Tool& tool = tools[*found];
        if (const Rotator* rotator = tool.rotator()) {
            // Recorded even when the figure already faces that way, so a rotation entry does not
            // prove that the direction changed.
            result.rotations.push_back({id, rotator->direction});
        } else if (const Portal* portal = tool.portal()) {
            const Point destination = moved.position == portal->from ? portal->to : portal->from;
            const bool occupied = std::any_of(figures.begin(), figures.end(), [&](const Figure& each) {
                return each.position == destination;
            });
            // With portal ends (1,0) and (2,0) and a figure arriving on each in the same move,
            // both see the other end occupied and neither is carried.
            if (!occupied && isEnterable(destination)) {
                result.portations.push_back({id, destination});
            }
        }
    }
    applyToolsUse(result.rotations, result.portations);
    return result;
}

// Writes the positions without checking that the cells are free; the callers have to settle that
// first.
void Board::applyPositionUpdates(const std::vector<Figure::PositionUpdate>& updates) {
    for (const auto& update : updates) {
        if (auto index = figureIndex(update.figureId)) {
            setFigurePosition(*index, update.position);
        }
    }
}

void Board::applyToolsUse(const std::vector<Figure::DirectionUpdate>& rotations,
                          const std::vector<Figure::PositionUpdate>& portations) {
    applyPositionUpdates(portations);
    for (const auto& rotation : rotations) {
        if (auto index = figureIndex(rotation.figureId)) {
            setFigureDirection(*index, rotation.direction);
        }
    }
}

void Board::setFigurePosition(std::size_t index, const Point& position) {
    figures[index].position = position;
}

void Board::setFigureDirection(std::size_t index, Direction direction) {
    figures[index].direction = direction;
}

void Board::setRotatorDirection(std::size_t index, const Rotator& rotator, Direction direction) {
    tools[index] = Tool{with(rotator, &Rotator::direction, direction)};
}

// Keeps the order of after and returns only states that before lacks; a state that was there
// before and is now gone is not reported.
std::vector<Board::GateState>
Board::changedGateStates(const std::vector<GateState>& after,
                         const std::unordered_set<GateState, GateStateHash>& before) {
    std::vector<GateState> result;
    for (const GateState& each : after) {
        if (!before.contains(each)) {
            result.push_back(each);
        }
    }
    return result;
}

// Taps run in order on this board and their results are dropped, so a tap that does nothing does
// not stop the later ones.
void Board::apply(const std::vector<Point>& taps) {
    for (const Point& point : taps) {
        tap(point);
    }
}

} // namespace pellwyn
