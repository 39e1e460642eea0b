// Hears whether an ad loaded into a banner.
#pragma once

#include <string>

namespace pellwyn {

class BannerView;

class BannerViewDelegate {
public:
    virtual ~BannerViewDelegate() = default;

    virtual void bannerDidLoad(BannerView& banner) = 0;
    // `error` is the SDK's description of the failure.
    virtual void bannerDidFailToLoad(BannerView& banner, const std::string& error) = 0;
};

} // namespace pellwyn
