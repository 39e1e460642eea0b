// The kinds of advertising the layer knows.
#pragma once

#include <string>

namespace pellwyn {

enum class AdType { banner, interstitial, rewardedVideo };

// "banner", "interstitial" or "rewardedVideo".
std::string toString(AdType type);

} // namespace pellwyn
