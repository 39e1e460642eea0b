// The one seam between the ad providers and an advertising SDK.
#pragma once

#include "Ads/AdsBannerMediator.hpp"
#include "Ads/AdsConfig.hpp"
#include "Ads/AdsInterstitialMediator.hpp"
#include "Ads/AdsRewardedVideoMediator.hpp"

namespace pellwyn {

class AdsMediator : public AdsBannerMediator,
                    public AdsInterstitialMediator,
                    public AdsRewardedVideoMediator {
public:
    // True when the SDK was initialised by this call; false when it already was for these kinds.
    virtual bool initialize(const AdsConfig& config) = 0;
};

} // namespace pellwyn
