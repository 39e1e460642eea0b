// What the mediator reports about interstitials.
#pragma once

namespace pellwyn {

class AdsMediatorInterstitialDelegate {
public:
    virtual ~AdsMediatorInterstitialDelegate() = default;

    // `precached` as the SDK reported it.
    virtual void didLoad(bool precached) = 0;
    virtual void didFailToLoad() = 0;
    virtual void willPresent() = 0;
    virtual void didDismiss() = 0;
    virtual void didClick() = 0;
};

} // namespace pellwyn
