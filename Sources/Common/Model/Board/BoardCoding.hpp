// The JSON form of a board and of every board piece, strict on reading: the first fault fails the whole.
//
// Points and sizes are objects of integers, directions and kinds their names, a figure's colour its
// number; a tool is an object naming its kind under "base" with its record under the kind's name.
// A missing or null member, a wrong JSON type, a number that is not a whole signed 64-bit number, an
// unknown colour, direction, kind or rotator type, a side above Board::maximumSide or a list longer
// than its bound (Board::maximumPieces figures or tools, Board::maximumTaps taps) throws a
// JsonDecodingError naming the place.
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Common/Model/Board/BoardAsset.hpp"
#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

namespace pellwyn {

template <>
struct JsonCoder<Point> {
    static Json encode(const Point& point);
    static Point decode(const Json& json);
};

template <>
struct JsonCoder<Size> {
    static Json encode(const Size& size);
    static Size decode(const Json& json);
};

template <>
struct JsonCoder<Direction> {
    static Json encode(Direction direction);
    static Direction decode(const Json& json);
};

template <>
struct JsonCoder<Figure::ID> {
    static Json encode(Figure::ID id);
    static Figure::ID decode(const Json& json);
};

template <>
struct JsonCoder<Figure> {
    static Json encode(const Figure& figure);
    static Figure decode(const Json& json);
};

template <>
struct JsonCoder<Rotator::Type> {
    static Json encode(Rotator::Type type);
    static Rotator::Type decode(const Json& json);
};

template <>
struct JsonCoder<Rotator> {
    static Json encode(const Rotator& rotator);
    static Rotator decode(const Json& json);
};

template <>
struct JsonCoder<Portal> {
    static Json encode(const Portal& portal);
    static Portal decode(const Json& json);
};

template <>
struct JsonCoder<Barrier> {
    static Json encode(const Barrier& barrier);
    static Barrier decode(const Json& json);
};

template <>
struct JsonCoder<Gate> {
    static Json encode(const Gate& gate);
    static Gate decode(const Json& json);
};

template <>
struct JsonCoder<Tool::Base> {
    static Json encode(Tool::Base base);
    static Tool::Base decode(const Json& json);
};

template <>
struct JsonCoder<Tool> {
    static Json encode(const Tool& tool);
    static Tool decode(const Json& json);
};

template <>
struct JsonCoder<BoardHistory> {
    static Json encode(const BoardHistory& history);
    static BoardHistory decode(const Json& json);
};

template <>
struct JsonCoder<Board> {
    static Json encode(const Board& board);
    static Board decode(const Json& json);
};

// {"filename":"board_7"}
template <>
struct JsonCoder<BoardAsset> {
    static Json encode(const BoardAsset& asset);
    static BoardAsset decode(const Json& json);
};

} // namespace pellwyn
