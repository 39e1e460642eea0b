// The JSON form of a level's state: its name as a bare string ("skipped").
#pragma once

#include "Sources/Services/Levels/Level.hpp"
#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include <array>

namespace pellwyn {

inline constexpr std::array<JsonEnumCase<Level::State>, 3> levelStateCases{{
    {Level::State::notSolved, "notSolved"},
    {Level::State::solved, "solved"},
    {Level::State::skipped, "skipped"},
}};

template <>
struct JsonCoder<Level::State> : JsonEnumCoder<Level::State, levelStateCases> {};

} // namespace pellwyn
