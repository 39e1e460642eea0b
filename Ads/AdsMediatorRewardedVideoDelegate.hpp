// What the mediator reports about rewarded videos; whatever the SDK passes along is dropped.
#pragma once

namespace pellwyn {

class AdsMediatorRewardedVideoDelegate {
public:
    virtual ~AdsMediatorRewardedVideoDelegate() = default;

    virtual void didLoad() = 0;
    virtual void didFailToLoad() = 0;
    virtual void willDismiss() = 0;
    // The video played to its end; the reward is earned.
    virtual void didFinish() = 0;
    virtual void didFailToPresent() = 0;
    virtual void didPresent() = 0;
    virtual void didClick() = 0;
};

} // namespace pellwyn
