// The kinds of sound the player can switch on and off: short effects, background music, vibration.
#pragma once

#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include <array>

namespace pellwyn {

enum class SoundType { fx, music, vibration };

inline constexpr std::array<SoundType, 3> allSoundTypes{SoundType::fx, SoundType::music,
                                                        SoundType::vibration};

inline constexpr std::array<JsonEnumCase<SoundType>, 3> soundTypeCases{{
    {SoundType::fx, "fx"},
    {SoundType::music, "music"},
    {SoundType::vibration, "vibration"},
}};

template <>
struct JsonCoder<SoundType> : JsonEnumCoder<SoundType, soundTypeCases> {};

} // namespace pellwyn
