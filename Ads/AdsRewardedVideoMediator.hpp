// The mediator's rewarded-video operations; results come back through its weak delegate.
#pragma once

#include "Ads/AdsMediatorRewardedVideoDelegate.hpp"

#include <memory>
#include <string>

namespace ui {
class ViewController;
}

namespace pellwyn {

class AdsRewardedVideoMediator {
public:
    virtual ~AdsRewardedVideoMediator() = default;

    virtual std::weak_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate() const = 0;
    virtual void setRewardedVideoDelegate(std::weak_ptr<AdsMediatorRewardedVideoDelegate> delegate) = 0;

    virtual bool isRewardedVideoReady(const std::string& placement) = 0;
    virtual bool canShowRewardedVideo(const std::string& placement) = 0;
    // Shows a video for the placement over `from`. Answers false when the SDK declines, in which case
    // nothing is reported afterwards.
    virtual bool showRewardedVideo(const std::shared_ptr<ui::ViewController>& from,
                                   const std::string& placement) = 0;
    virtual void cacheRewardedVideo(const std::string& placement) = 0;
};

} // namespace pellwyn
