// A sound resource to play: where it is, its kind, its own volume and whether it loops.
#pragma once

#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/Hashing.hpp"
#include "Sources/Services/Sound/SoundType.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace pellwyn {

struct SoundFile {
    // Absent when the resource was not found.
    std::optional<std::filesystem::path> url;
    SoundType type = SoundType::fx;
    // 0…1, multiplied by the sound service's master volume.
    float volume = 1.0f;
    bool loops = false;

    bool operator==(const SoundFile&) const = default;

    // The bundle's sound of that name (any of the extensions sounds ship with).
    static SoundFile named(const platform::Bundle& bundle, const std::string& name, SoundType type,
                           float volume = 1.0f, bool loops = false);
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::SoundFile> {
    std::size_t operator()(const pellwyn::SoundFile& file) const noexcept {
        return platform::hashValues(file.url ? file.url->native() : std::string(), file.url.has_value(),
                                    static_cast<int>(file.type), file.volume, file.loops);
    }
};
