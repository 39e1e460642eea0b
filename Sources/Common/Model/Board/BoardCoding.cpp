#include "Sources/Common/Model/Board/BoardCoding.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace pellwyn {

namespace {

using Json = nlohmann::json;

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

const Json& member(const Json& json, const char* key) {
    if (!json.is_object()) {
        fail(std::string("type mismatch: expected an object holding \"") + key + "\"");
    }
    auto found = json.find(key);
    if (found == json.end()) {
        fail(std::string("key not found: \"") + key + "\"");
    }
    if (found->is_null()) {
        fail(std::string("value not found: \"") + key + "\" is null");
    }
    return *found;
}

std::int64_t readInt64(const Json& json) {
    if (json.is_number_integer()) {
        if (json.is_number_unsigned() &&
            json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            fail("data corrupted: number does not fit a signed 64-bit integer");
        }
        return json.get<std::int64_t>();
    }
    if (json.is_number_float()) {
        const double value = json.get<double>();
        if (std::trunc(value) == value && value >= -9223372036854775808.0 && value < 9223372036854775808.0) {
            return static_cast<std::int64_t>(value);
        }
        fail("data corrupted: number is not a whole signed 64-bit integer");
    }
    fail("type mismatch: expected an integer");
}

const std::string& readString(const Json& json) {
    if (!json.is_string()) {
        fail("type mismatch: expected a string");
    }
    return json.get_ref<const std::string&>();
}

const Json& readArray(const Json& json) {
    if (!json.is_array()) {
        fail("type mismatch: expected an array");
    }
    return json;
}

template <class T>
T read(const Json& json) {
    T value{};
    from_json(json, value);
    return value;
}

template <class T>
T readMember(const Json& json, const char* key) {
    return read<T>(member(json, key));
}

template <class T>
std::vector<T> readList(const Json& json) {
    std::vector<T> values;
    for (const Json& element : readArray(json)) {
        if (element.is_null()) {
            fail("value not found: null element");
        }
        values.push_back(read<T>(element));
    }
    return values;
}

} // namespace

void to_json(nlohmann::ordered_json& json, const Point& point) { json = {{"x", point.x}, {"y", point.y}}; }

void to_json(nlohmann::ordered_json& json, const Size& size) {
    json = {{"width", size.width}, {"height", size.height}};
}

void to_json(nlohmann::ordered_json& json, Direction direction) { json = std::string(rawValue(direction)); }

void to_json(nlohmann::ordered_json& json, Figure::ID id) { json = Figure::rawValue(id); }

void to_json(nlohmann::ordered_json& json, const Figure& figure) {
    json = nlohmann::ordered_json::object();
    json["id"] = figure.id;
    json["direction"] = figure.direction;
    json["position"] = figure.position;
    json["finish"] = figure.finish;
}

void to_json(nlohmann::ordered_json& json, Rotator::Type type) { json = std::string(Rotator::rawValue(type)); }

void to_json(nlohmann::ordered_json& json, const Rotator& rotator) {
    json = nlohmann::ordered_json::object();
    json["position"] = rotator.position;
    json["direction"] = rotator.direction;
    json["type"] = rotator.type;
}

void to_json(nlohmann::ordered_json& json, const Portal& portal) {
    json = nlohmann::ordered_json::object();
    json["from"] = portal.from;
    json["to"] = portal.to;
}

void to_json(nlohmann::ordered_json& json, const Barrier& barrier) {
    json = nlohmann::ordered_json::object();
    json["position"] = barrier.position;
}

void to_json(nlohmann::ordered_json& json, const Gate& gate) {
    json = nlohmann::ordered_json::object();
    json["platform"] = gate.platform;
    json["barrier"] = gate.barrier;
}

void to_json(nlohmann::ordered_json& json, Tool::Base base) { json = std::string(Tool::rawValue(base)); }

void to_json(nlohmann::ordered_json& json, const Tool& tool) {
    json = nlohmann::ordered_json::object();
    std::visit([&](const auto& record) { json[std::string(Tool::rawValue(tool.base()))] = record; },
               tool.value);
    json["base"] = tool.base();
}

void to_json(nlohmann::ordered_json& json, const BoardHistory& history) {
    json = nlohmann::ordered_json::object();
    json["pellwyn"] = history.pellwyn;
}

void to_json(nlohmann::ordered_json& json, const Board& board) {
    json = nlohmann::ordered_json::object();
    json["size"] = board.size;
    json["figures"] = board.figures;
    json["tools"] = board.tools;
    json["solution"] = board.solution;
}

void from_json(const Json& json, Point& point) {
    point.x = readInt64(member(json, "x"));
    point.y = readInt64(member(json, "y"));
}

void from_json(const Json& json, Size& size) {
    size.width = readInt64(member(json, "width"));
    size.height = readInt64(member(json, "height"));
}

void from_json(const Json& json, Direction& direction) {
    auto parsed = directionFromRawValue(readString(json));
    if (!parsed) {
        fail("data corrupted: unknown direction");
    }
    direction = *parsed;
}

void from_json(const Json& json, Figure::ID& id) {
    auto parsed = Figure::idFromRawValue(readInt64(json));
    if (!parsed) {
        fail("data corrupted: unknown figure id");
    }
    id = *parsed;
}

void from_json(const Json& json, Figure& figure) {
    figure.id = readMember<Figure::ID>(json, "id");
    figure.direction = readMember<Direction>(json, "direction");
    figure.position = readMember<Point>(json, "position");
    figure.finish = readMember<Point>(json, "finish");
}

void from_json(const Json& json, Rotator::Type& type) {
    auto parsed = Rotator::typeFromRawValue(readString(json));
    if (!parsed) {
        fail("data corrupted: unknown rotator type");
    }
    type = *parsed;
}

void from_json(const Json& json, Rotator& rotator) {
    rotator.position = readMember<Point>(json, "position");
    rotator.direction = readMember<Direction>(json, "direction");
    rotator.type = readMember<Rotator::Type>(json, "type");
}

void from_json(const Json& json, Portal& portal) {
    portal.from = readMember<Point>(json, "from");
    portal.to = readMember<Point>(json, "to");
}

void from_json(const Json& json, Barrier& barrier) { barrier.position = readMember<Point>(json, "position"); }

void from_json(const Json& json, Gate& gate) {
    gate.platform = readMember<Point>(json, "platform");
    gate.barrier = readMember<Point>(json, "barrier");
}

void from_json(const Json& json, Tool::Base& base) {
    auto parsed = Tool::baseFromRawValue(readString(json));
    if (!parsed) {
        fail("data corrupted: unknown tool kind");
    }
    base = *parsed;
}

void from_json(const Json& json, Tool& tool) {
    const auto base = readMember<Tool::Base>(json, "base");
    const std::string key(Tool::rawValue(base));
    switch (base) {
    case Tool::Base::rotator:
        tool = Tool{readMember<Rotator>(json, key.c_str())};
        break;
    case Tool::Base::portal:
        tool = Tool{readMember<Portal>(json, key.c_str())};
        break;
    case Tool::Base::barrier:
        tool = Tool{readMember<Barrier>(json, key.c_str())};
        break;
    case Tool::Base::gate:
        tool = Tool{readMember<Gate>(json, key.c_str())};
        break;
    }
}

void from_json(const Json& json, BoardHistory& history) {
    history.pellwyn = readList<Point>(member(json, "pellwyn"));
}

void from_json(const Json& json, Board& board) {
    board.size = readMember<Size>(json, "size");
    board.figures = readList<Figure>(member(json, "figures"));
    board.tools = readList<Tool>(member(json, "tools"));
    board.solution = readMember<BoardHistory>(json, "solution");
}

} // namespace pellwyn
