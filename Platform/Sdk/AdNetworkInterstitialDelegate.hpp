// What the simulated ad network reports about interstitials, from its worker thread.
#pragma once

namespace sdk {

class AdNetworkInterstitialDelegate {
public:
    virtual ~AdNetworkInterstitialDelegate() = default;

    virtual void interstitialDidLoad(bool isPrecache) = 0;
    virtual void interstitialDidFailToLoad() = 0;
    virtual void interstitialWillPresent() = 0;
    virtual void interstitialDidDismiss() = 0;
    virtual void interstitialDidClick() = 0;
};

} // namespace sdk
