// The game's rewarded-video requests, each with how long it may wait for its video.
#pragma once

#include "Ads/RewardedVideoPlacement.hpp"

namespace pellwyn {

struct GamePlacements {
    GamePlacements() = delete;

    // Skipping the current level.
    static RewardedVideoPlacement levelSkip() { return {"level_skip", 15}; }
    // Keys, offered when the player has none left.
    static RewardedVideoPlacement keys() { return {"keys", 20}; }
    // Multiplying the keys won, offered on the win popup.
    static RewardedVideoPlacement keysMultiplier() { return {"keys_multiplier", 20}; }
};

} // namespace pellwyn
