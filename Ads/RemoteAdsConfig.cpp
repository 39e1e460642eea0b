/*
 * Reads the cooldown through its source on each call, while both lists of ad types are fixed here.
 */
#include "Ads/RemoteAdsConfig.hpp"

namespace pellwyn {

double RemoteAdsConfig::cooldown() const {
    // Calling an empty std::function would throw, so it is tested first.
    return sources_.interstitialCooldown ? sources_.interstitialCooldown() : 60.0;
}

std::vector<AdType> RemoteAdsConfig::adTypes() const {
    return {AdType::interstitial, AdType::rewardedVideo, AdType::banner};
}

std::vector<AdType> RemoteAdsConfig::autocacheTypes() const {
    return {AdType::interstitial, AdType::banner};
}

} // namespace pellwyn
