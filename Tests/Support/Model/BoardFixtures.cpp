/*
 * Builds board pieces for tests and prints board values when an expectation fails. The
 * constructors fill the model's types directly and check nothing, so a test can also make an
 * invalid board. The printers for pieces and boards go through the model's own JSON encoding, and
 * the larger ones reuse them for their parts.
 */
#include "Tests/Support/Model/BoardFixtures.hpp"

#include "Sources/Common/Model/Board/BoardCoding.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <ostream>

namespace pellwyn::fixtures {

Figure figure(Figure::ID id, Direction direction, Point position, Point finish) {
    return Figure{id, direction, position, finish};
}

Tool staticRotator(Point position, Direction direction) {
    // The trailing underscore is there because `static` is a keyword.
    return Tool{Rotator{position, direction, Rotator::Type::static_}};
}

Tool dynamicRotator(Point position, Direction direction) {
    return Tool{Rotator{position, direction, Rotator::Type::dynamic}};
}

Tool portal(Point from, Point to) {
    return Tool{Portal{from, to}};
}

Tool barrier(Point position) {
    return Tool{Barrier{position}};
}

Tool gate(Point platform, Point barrier) {
    return Tool{Gate{platform, barrier}};
}

Board makeBoard(Size size, std::initializer_list<Figure> figures, std::initializer_list<Tool> tools,
                std::initializer_list<Point> solution) {
    // The solution becomes the board's history; left out, it is an empty one.
    return Board{size, figures, tools, BoardHistory{solution}};
}

} // namespace pellwyn::fixtures

namespace pellwyn {

namespace {

template <class T>
void printJson(const T& value, std::ostream* out) {
    *out << dumpJson(encodeJson(value));
}

} // namespace

// GoogleTest finds these functions through the argument's type, so they have to stay in the
// namespace of the model and not in `fixtures`.
void PrintTo(const Point& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}
void PrintTo(const Figure& figure, std::ostream* out) {
    printJson(figure, out);
}
void PrintTo(const Tool& tool, std::ostream* out) {
    printJson(tool, out);
}
void PrintTo(const Board& board, std::ostream* out) {
    printJson(board, out);
}

void PrintTo(const Board::TapResult& result, std::ostream* out) {
    // A result holds either a rotator's turn or a figure's move. The early return matters, as the
    // code below dereferences the figure's outcome without a check.
    if (const auto* turn = result.rotator()) {
        *out << "rotator ";
        printJson(turn->rotator, out);
        *out << " -> " << rawValue(turn->direction);
        return;
    }
    const auto& tap = *result.figure();
    *out << "figure moves ";
    // Each update prints as the figure, then its target: a move to x 1, y 2 ends in `@(1,2) `. An
    // empty list leaves just its heading.
    for (const auto& update : tap.figureMove.positionUpdates) {
        *out << Figure::rawValue(update.figureId) << "@(" << update.position.x << "," << update.position.y
             << ") ";
    }
    *out << "rotations ";
    for (const auto& update : tap.toolsUse.rotations) {
        *out << Figure::rawValue(update.figureId) << ":" << rawValue(update.direction) << " ";
    }
    *out << "portations ";
    for (const auto& update : tap.toolsUse.portations) {
        *out << Figure::rawValue(update.figureId) << "@(" << update.position.x << "," << update.position.y
             << ") ";
    }
    *out << "gates ";
    for (const auto& state : tap.gateStatesUpdate) {
        printJson(state.gate, out);
        *out << (state.state == Gate::State::opened ? " opened " : " closed ");
    }
}

void PrintTo(const Board::Hint& hint, std::ostream* out) {
    // A hint without a tap position is the advice to start over.
    if (const Point* point = hint.tapPosition()) {
        *out << "tap ";
        PrintTo(*point, out);
    } else {
        *out << "restart";
    }
}

void PrintTo(Board::Issue issue, std::ostream* out) {
    // Indexed by the value of the issue, so the names must keep the order of the enumerators:
    // value 2 prints `noFigures`. A new issue needs its name here at the same place.
    static const char* const names[] = {"solvedOnStart",     "wrongSolution", "noFigures",
                                        "duplicatedFigures", "tilesOverlap",  "tilesOutside"};
    *out << names[static_cast<int>(issue)];
}

} // namespace pellwyn
