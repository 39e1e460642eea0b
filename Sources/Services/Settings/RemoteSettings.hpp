// Parameters of the game tuned from outside without a release, with the built-in values that hold
// offline and before the first fetch.
#pragma once

#include "Platform/Core/Hashing.hpp"
#include "Platform/Sdk/RemoteConfig.hpp"

#include <cstdint>
#include <functional>

namespace pellwyn {

struct RemoteSettings {
    static constexpr const char* interstitialCooldownKey = "interstitial_cooldown";
    static constexpr const char* interstitialOnLevelFinishKey = "interstitial_on_level_finish";
    static constexpr const char* keysPerVideoKey = "keys_per_video";
    static constexpr const char* keysVideoMultiplierKey = "keys_video_multiplier";
    static constexpr const char* showBannerKey = "show_banner";

    // Seconds between two interstitials.
    double interstitialCooldown = 60.0;
    bool interstitialOnLevelFinish = true;
    // Keys a rewarded video earns from the no-keys popup.
    std::int64_t keysPerVideo = 5;
    // Factor on the keys won when the player watches a rewarded video on the win popup.
    std::int64_t keysVideoMultiplier = 5;
    bool showBanner = true;

    bool operator==(const RemoteSettings&) const = default;

    // Overwrites each field whose key holds a non-empty value in the client's active configuration. A
    // value that does not parse, is not finite, or lies outside its field's range (a negative duration
    // or count, a multiplier below 1, an integer beyond 64 bits) is ignored and the field keeps its value.
    void update(const sdk::RemoteConfig& client);

    // The keys won multiplied by the video multiplier, stopping at the largest count instead of wrapping.
    std::int64_t multipliedKeys(std::int64_t keys) const;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::RemoteSettings> {
    std::size_t operator()(const pellwyn::RemoteSettings& settings) const noexcept {
        return platform::hashValues(settings.interstitialCooldown, settings.interstitialOnLevelFinish,
                                    settings.keysPerVideo, settings.keysVideoMultiplier, settings.showBanner);
    }
};
