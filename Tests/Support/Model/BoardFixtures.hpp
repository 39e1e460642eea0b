// Short constructors of board pieces for tests of the board model and of the screens that show boards.
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"

#include <initializer_list>
#include <iosfwd>

namespace pellwyn::fixtures {

inline constexpr Figure::ID orange = Figure::ID::orange;
inline constexpr Figure::ID blue = Figure::ID::blue;
inline constexpr Figure::ID violet = Figure::ID::violet;

inline constexpr Direction up = Direction::up;
inline constexpr Direction left = Direction::left;
inline constexpr Direction down = Direction::down;
inline constexpr Direction right = Direction::right;

Figure figure(Figure::ID id, Direction direction, Point position, Point finish);
Tool staticRotator(Point position, Direction direction);
Tool dynamicRotator(Point position, Direction direction);
Tool portal(Point from, Point to);
Tool barrier(Point position);
Tool gate(Point platform, Point barrier);

Board makeBoard(Size size, std::initializer_list<Figure> figures, std::initializer_list<Tool> tools = {},
                std::initializer_list<Point> solution = {});

} // namespace pellwyn::fixtures

namespace pellwyn {

// Readable failure messages: boards and outcomes print in their JSON-like form.
void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Figure& figure, std::ostream* out);
void PrintTo(const Tool& tool, std::ostream* out);
void PrintTo(const Board& board, std::ostream* out);
void PrintTo(const Board::TapResult& result, std::ostream* out);
void PrintTo(const Board::Hint& hint, std::ostream* out);
void PrintTo(Board::Issue issue, std::ostream* out);

} // namespace pellwyn
