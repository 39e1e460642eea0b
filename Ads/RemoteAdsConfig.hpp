// The game's advertising configuration: the interstitial cooldown from the remote settings, the SDK's
// test mode and verbose logging from the developer tweaks, every answer read afresh on each call.
#pragma once

#include "Ads/AdsConfig.hpp"

#include <functional>

namespace pellwyn {

class RemoteAdsConfig final : public AdsConfig {
public:
    // Where the answers come from; an empty reader gives the default (60 seconds, false, false).
    struct Sources {
        // The current remote settings' interstitial cooldown, in seconds.
        std::function<double()> interstitialCooldown;
        // The current values of the "testing" and "verbose" tweaks.
        std::function<bool()> testing;
        std::function<bool()> verbose;
    };

    explicit RemoteAdsConfig(Sources sources) : sources_(std::move(sources)) {}

    double cooldown() const override;
    // 20.
    int maxCount() const override { return 20; }
    bool testing() const override { return sources_.testing && sources_.testing(); }
    bool verbose() const override { return sources_.verbose && sources_.verbose(); }
    // Interstitial, rewarded video, banner.
    std::vector<AdType> adTypes() const override;
    // Interstitial and banner: rewarded videos load only on request.
    std::vector<AdType> autocacheTypes() const override;

private:
    Sources sources_;
};

} // namespace pellwyn
