/*
 * Translates boards and their parts to and from JSON, one coder per type, with each coder relying
 * on those of its members. Decoding throws JsonDecodingError for an unknown name or id and for a
 * size or list beyond the limits in Board. It checks the form of the data, not the rules of the
 * puzzle: overlapping or outlying tiles decode without complaint and are found by Board::issues. A
 * key has to be spelt alike in a type's encode and decode, or written boards can't be read back.
 */
#include "Sources/Common/Model/Board/BoardCoding.hpp"

#include "Utils/UtilsCore/Sources/JsonObjectDecoder.hpp"
#include "Utils/UtilsCore/Sources/JsonObjectEncoder.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace pellwyn {

namespace {

// A name that must be exactly one of a type's raw values.
template <class Value, class Parse>
Value decodeName(const Json& json, Parse parse, const char* what) {
    // Kept in a variable so that the error can quote it: a direction "sideways" that parse does
    // not know is reported as unknown direction "sideways".
    const std::string name = decodeJson<std::string>(json);
    auto value = parse(name);
    if (!value) {
        throw JsonDecodingError("unknown " + std::string(what) + " \"" + name + "\"");
    }
    return *value;
}

// A list member that may hold at most `limit` elements; refused before any element is read.
template <class Element>
std::vector<Element> decodeBoundedList(const JsonObjectDecoder& object, const char* key, std::size_t limit,
                                       const char* what) {
    // Taken undecoded, so the length is known before any element is built. A list of 5000 taps is
    // refused at once with "5000 taps are more than 4096"; exactly 4096 pass.
    const Json& list = object.member(key);
    // Anything but an array skips the limit and is left to the ordinary decoding below.
    if (list.is_array() && list.size() > limit) {
        JsonDecodingError error(std::to_string(list.size()) + " " + what + " are more than " +
                                std::to_string(limit));
        // This error is raised outside object.decode, so the key has to be added by hand for the
        // message to tell where the list was.
        error.prependKey(key);
        throw error;
    }
    return object.decode<std::vector<Element>>(key);
}

} // namespace

Json JsonCoder<Point>::encode(const Point& point) {
    return JsonObjectEncoder().encode("x", point.x).encode("y", point.y).json();
}

Point JsonCoder<Point>::decode(const Json& json) {
    const JsonObjectDecoder object(json);
    // Any 64-bit coordinates are accepted here, negative ones included, because a point does not
    // know the board it belongs to.
    return Point{object.decode<std::int64_t>("x"), object.decode<std::int64_t>("y")};
}

Json JsonCoder<Size>::encode(const Size& size) {
    return JsonObjectEncoder().encode("width", size.width).encode("height", size.height).json();
}

Size JsonCoder<Size>::decode(const Json& json) {
    const JsonObjectDecoder object(json);
    const auto side = [&](const char* key) {
        const auto value = object.decode<std::int64_t>(key);
        // Only the upper bound is checked: 64 passes, 65 is refused. The limit matters because
        // Board::positions goes through every cell.
        if (value > Board::maximumSide) {
            JsonDecodingError error("a side of " + std::to_string(value) + " cells is more than " +
                                    std::to_string(Board::maximumSide));
            error.prependKey(key);
            throw error;
        }
        return value;
    };
    // Braces evaluate their elements from left to right, so when both sides are too long the width
    // is the one reported.
    return Size{side("width"), side("height")};
}

Json JsonCoder<Direction>::encode(Direction direction) {
    return std::string(rawValue(direction));
}

Direction JsonCoder<Direction>::decode(const Json& json) {
    return decodeName<Direction>(json, directionFromRawValue, "direction");
}

Json JsonCoder<Figure::ID>::encode(Figure::ID id) {
    // Ids are written as numbers, unlike directions, rotator types and tool kinds, which are
    // written as names.
    return Figure::rawValue(id);
}

Figure::ID JsonCoder<Figure::ID>::decode(const Json& json) {
    // The raw number is kept so that the error can name it when no figure has that id.
    const auto raw = decodeJson<std::int64_t>(json);
    auto id = Figure::idFromRawValue(raw);
    if (!id) {
        throw JsonDecodingError("unknown figure id " + std::to_string(raw));
    }
    return *id;
}

Json JsonCoder<Figure>::encode(const Figure& figure) {
    return JsonObjectEncoder()
        .encode("id", figure.id)
        .encode("direction", figure.direction)
        .encode("position", figure.position)
        .encode("finish", figure.finish)
        .json();
}

Figure JsonCoder<Figure>::decode(const Json& json) {
    const JsonObjectDecoder object(json);
    // Filled member by member; the first one that fails throws, so a half-read figure never
    // reaches the caller.
    Figure figure;
    figure.id = object.decode<Figure::ID>("id");
    figure.direction = object.decode<Direction>("direction");
    figure.position = object.decode<Point>("position");
    figure.finish = object.decode<Point>("finish");
    return figure;
}

Json JsonCoder<Rotator::Type>::encode(Rotator::Type type) {
    return std::string(Rotator::rawValue(type));
}

Rotator::Type JsonCoder<Rotator::Type>::decode(const Json& json) {
    // The last argument only words the error; the accepted names are those typeFromRawValue knows.
    return decodeName<Rotator::Type>(json, Rotator::typeFromRawValue, "rotator type");
}

Json JsonCoder<Rotator>::encode(const Rotator& rotator) {
    return JsonObjectEncoder()
        .encode("position", rotator.position)
        .encode("direction", rotator.direction)
        .encode("type", rotator.type)
        .json();
}

Rotator JsonCoder<Rotator>::decode(const Json& json) {
    const JsonObjectDecoder object(json);
    Rotator rotator;
    rotator.position = object.decode<Point>("position");
    rotator.direction = object.decode<Direction>("direction");
    rotator.type = object.decode<Rotator::Type>("type");
    return rotator;
}

Json JsonCoder<Portal>::encode(const Portal& portal) {
    return JsonObjectEncoder().encode("from", portal.from).encode("to", portal.to).json();
}

Portal JsonCoder<Portal>::decode(const Json& json) {
    const JsonObjectDecoder object(json);
    Portal portal;
    portal.from = object.decode<Point>("from");
    portal.to = object.decode<Point>("to");
    return portal;
}

Json JsonCoder<Barrier>::encode(const Barrier& barrier) {
    return JsonObjectEncoder().encode("position", barrier.position).json();
}

Barrier JsonCoder<Barrier>::decode(const Json& json) {
    return Barrier{JsonObjectDecoder(json).decode<Point>("position")};
}

Json JsonCoder<Gate>::encode(const Gate& gate) {
    return JsonObjectEncoder().encode("platform", gate.platform).encode("barrier", gate.barrier).json();
}

Gate JsonCoder<Gate>::decode(const Json& json) {
    const JsonObjectDecoder object(json);
    Gate gate;
    gate.platform = object.decode<Point>("platform");
    gate.barrier = object.decode<Point>("barrier");
    return gate;
}

Json JsonCoder<Tool::Base>::encode(Tool::Base base) {
    return std::string(Tool::rawValue(base));
}

Tool::Base JsonCoder<Tool::Base>::decode(const Json& json) {
    return decodeName<Tool::Base>(json, Tool::baseFromRawValue, "tool kind");
}

Json JsonCoder<Tool>::encode(const Tool& tool) {
    // The record first, then the kind that names it.
    JsonObjectEncoder object;
    const std::string_view kind = Tool::rawValue(tool.base());
    // The visit picks the coder that fits the record held. A barrier's record is written under the
    // raw value of the barrier kind, and "base" then repeats that same name.
    std::visit([&](const auto& record) { object.encode(kind, record); }, tool.value);
    return object.encode("base", tool.base()).json();
}

Tool JsonCoder<Tool>::decode(const Json& json) {
    const JsonObjectDecoder object(json);
    // Has to be read first: it decides both the key of the record and the type to decode it as.
    const auto base = object.decode<Tool::Base>("base");
    const std::string_view kind = Tool::rawValue(base);
    // Each case must pair a kind with its own record type, mirroring what encode wrote; records of
    // other kinds in the object are ignored.
    switch (base) {
    case Tool::Base::rotator:
        return Tool{object.decode<Rotator>(kind)};
    case Tool::Base::portal:
        return Tool{object.decode<Portal>(kind)};
    case Tool::Base::barrier:
        return Tool{object.decode<Barrier>(kind)};
    case Tool::Base::gate:
        return Tool{object.decode<Gate>(kind)};
    }
    // An unknown name has already been refused while reading "base"; this ends the function for a
    // value outside the four cases.
    throw JsonDecodingError("unknown tool kind");
}

Json JsonCoder<BoardHistory>::encode(const BoardHistory& history) {
    return JsonObjectEncoder().encode("pellwyn", history.pellwyn).json();
}

BoardHistory JsonCoder<BoardHistory>::decode(const Json& json) {
    // The taps sit in an object of their own under a single key, and the limit keeps a replay of
    // the stored solution short.
    return BoardHistory{
        decodeBoundedList<Point>(JsonObjectDecoder(json), "pellwyn", Board::maximumTaps, "taps")};
}

Json JsonCoder<Board>::encode(const Board& board) {
    return JsonObjectEncoder()
        .encode("size", board.size)
        .encode("figures", board.figures)
        .encode("tools", board.tools)
        .encode("solution", board.solution)
        .json();
}

Board JsonCoder<Board>::decode(const Json& json) {
    const JsonObjectDecoder object(json);
    Board board;
    // Read before the lists, so a board with an oversized side fails without any piece being
    // decoded.
    board.size = object.decode<Size>("size");
    // Figures and tools are limited separately, 1024 each, so up to 2048 pieces can decode
    // together.
    board.figures = decodeBoundedList<Figure>(object, "figures", Board::maximumPieces, "figures");
    board.tools = decodeBoundedList<Tool>(object, "tools", Board::maximumPieces, "tools");
    board.solution = object.decode<BoardHistory>("solution");
    return board;
}

Json JsonCoder<BoardAsset>::encode(const BoardAsset& asset) {
    return JsonObjectEncoder().encode("filename", asset.filename).json();
}

BoardAsset JsonCoder<BoardAsset>::decode(const Json& json) {
    // Restores the name alone; whether such a file exists shows only when the asset is loaded.
    return BoardAsset{JsonObjectDecoder(json).decode<std::string>("filename")};
}

} // namespace pellwyn
