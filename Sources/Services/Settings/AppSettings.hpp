// The player's own choices and possessions that outlive a launch: consent, sound switches and keys.
#pragma once

#include "Platform/Core/Hashing.hpp"
#include "Sources/Services/Settings/ConsentStatus.hpp"
#include "Sources/Services/Sound/SoundType.hpp"
#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include <cstdint>
#include <functional>
#include <set>

namespace pellwyn {

struct AppSettings {
    ConsentStatus consentStatus = ConsentStatus::disagreed;
    std::set<SoundType> sounds{SoundType::fx, SoundType::music, SoundType::vibration};
    std::int64_t keys = 10;

    bool operator==(const AppSettings&) const = default;

    // The first-launch value: disagreed, every sound kind on, 10 keys.
    static const AppSettings& defaultSettings();

    bool isOn(SoundType type) const { return sounds.contains(type); }

    // Adds keys, or takes them away with a negative count. The result stays within 0 and the largest
    // count rather than wrapping round or going below zero.
    void addKeys(std::int64_t count);

    // {"consentStatus": text, "sounds": [text, ...], "keys": integer}. Decoding needs all three keys,
    // ignores others and rejects an unknown status or sound kind; a kind listed twice counts once.
    Json encodeJSON() const;
    static AppSettings decodeJSON(const Json& json);
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::AppSettings> {
    std::size_t operator()(const pellwyn::AppSettings& settings) const noexcept {
        std::size_t seed = platform::hashValues(static_cast<int>(settings.consentStatus), settings.keys);
        for (const auto type : settings.sounds) {
            platform::hashCombine(seed, std::hash<int>{}(static_cast<int>(type)));
        }
        return seed;
    }
};
