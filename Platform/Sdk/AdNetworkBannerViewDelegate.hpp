// Hears whether an ad loaded into one of the ad network's banner views; called on the main thread.
#pragma once

#include <string>

namespace sdk {

class AdNetworkBannerView;

class AdNetworkBannerViewDelegate {
public:
    virtual ~AdNetworkBannerViewDelegate() = default;

    virtual void bannerViewDidLoad(AdNetworkBannerView& banner, bool isPrecache) = 0;
    virtual void bannerViewDidFailToLoad(AdNetworkBannerView& banner, const std::string& error) = 0;
};

} // namespace sdk
