// An ads configuration whose every answer a test sets.
#pragma once

#include "Ads/AdsConfig.hpp"

#include <vector>

namespace pellwyn::testing {

// Answers each configuration question from a public field at the moment it is asked, so a test can
// change a value midway. The lists are returned as copies, and a caller's edits do not reach the
// fields.
class TestAdsConfig final : public AdsConfig {
public:
    double cooldown() const override { return cooldownSeconds; }
    int maxCount() const override { return maxInterstitials; }
    bool testing() const override { return testMode; }
    bool verbose() const override { return verboseLog; }
    std::vector<AdType> adTypes() const override { return types; }
    std::vector<AdType> autocacheTypes() const override { return autocache; }

    double cooldownSeconds = 60;
    int maxInterstitials = 20;
    bool testMode = false;
    bool verboseLog = false;
    std::vector<AdType> types{AdType::interstitial, AdType::rewardedVideo, AdType::banner};
    // Rewarded video is in `types` but not here.
    std::vector<AdType> autocache{AdType::interstitial, AdType::banner};
};

} // namespace pellwyn::testing
