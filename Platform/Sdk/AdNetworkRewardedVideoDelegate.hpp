// What the simulated ad network reports about rewarded videos, from its worker thread.
#pragma once

#include <string>

namespace sdk {

class AdNetworkRewardedVideoDelegate {
public:
    virtual ~AdNetworkRewardedVideoDelegate() = default;

    virtual void rewardedVideoDidLoad(bool isPrecache) = 0;
    virtual void rewardedVideoDidFailToLoad() = 0;
    virtual void rewardedVideoDidFailToPresent(const std::string& error) = 0;
    virtual void rewardedVideoDidPresent() = 0;
    // `fullyWatched` when the countdown ran out before the screen went.
    virtual void rewardedVideoWillDismiss(bool fullyWatched) = 0;
    // The countdown ran out: the reward is earned.
    virtual void rewardedVideoDidFinish(double amount, const std::string& name) = 0;
    virtual void rewardedVideoDidClick() = 0;
};

} // namespace sdk
