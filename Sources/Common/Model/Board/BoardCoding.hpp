// The JSON form of a board and of every board piece, strict on reading: the first fault fails the whole.
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace pellwyn {

// Writing keeps member order (a tool's record before its "base"); reading never depends on it.
void to_json(nlohmann::ordered_json& json, const Point& point);
void to_json(nlohmann::ordered_json& json, const Size& size);
void to_json(nlohmann::ordered_json& json, Direction direction);
void to_json(nlohmann::ordered_json& json, Figure::ID id);
void to_json(nlohmann::ordered_json& json, const Figure& figure);
void to_json(nlohmann::ordered_json& json, Rotator::Type type);
void to_json(nlohmann::ordered_json& json, const Rotator& rotator);
void to_json(nlohmann::ordered_json& json, const Portal& portal);
void to_json(nlohmann::ordered_json& json, const Barrier& barrier);
void to_json(nlohmann::ordered_json& json, const Gate& gate);
void to_json(nlohmann::ordered_json& json, Tool::Base base);
void to_json(nlohmann::ordered_json& json, const Tool& tool);
void to_json(nlohmann::ordered_json& json, const BoardHistory& history);
void to_json(nlohmann::ordered_json& json, const Board& board);

// Each throws the JSON decoding error on a missing or null member, a wrong JSON type, a number that is
// not a whole number in the signed 64-bit range, or an unknown id, direction, kind or type.
void from_json(const nlohmann::json& json, Point& point);
void from_json(const nlohmann::json& json, Size& size);
void from_json(const nlohmann::json& json, Direction& direction);
void from_json(const nlohmann::json& json, Figure::ID& id);
void from_json(const nlohmann::json& json, Figure& figure);
void from_json(const nlohmann::json& json, Rotator::Type& type);
void from_json(const nlohmann::json& json, Rotator& rotator);
void from_json(const nlohmann::json& json, Portal& portal);
void from_json(const nlohmann::json& json, Barrier& barrier);
void from_json(const nlohmann::json& json, Gate& gate);
void from_json(const nlohmann::json& json, Tool::Base& base);
void from_json(const nlohmann::json& json, Tool& tool);
void from_json(const nlohmann::json& json, BoardHistory& history);
void from_json(const nlohmann::json& json, Board& board);

} // namespace pellwyn
