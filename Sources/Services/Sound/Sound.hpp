// Everything the game plays: a haptic event or a sound file, handed to the sound service.
#pragma once

#include "Sources/Services/Sound/HapticEvent.hpp"
#include "Sources/Services/Sound/SoundFile.hpp"

#include <variant>

namespace pellwyn {

struct Sound {
    std::variant<HapticEvent, SoundFile> value;

    static Sound haptic(HapticEvent event) { return {std::move(event)}; }
    static Sound file(SoundFile file) { return {std::move(file)}; }

    bool operator==(const Sound&) const = default;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Sound> {
    std::size_t operator()(const pellwyn::Sound& sound) const noexcept {
        const std::size_t payload = std::visit(
            [](const auto& value) { return std::hash<std::decay_t<decltype(value)>>{}(value); }, sound.value);
        return platform::hashValues(sound.value.index(), payload);
    }
};
