// A mediator that needs no SDK: everything is ready at once and every report is made synchronously,
// inside the call that causes it. Subclasses change single answers.
#pragma once

#include "Ads/AdsMediator.hpp"

namespace pellwyn {

class MockAdsMediator : public AdsMediator {
public:
    std::weak_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate() const override;
    void setRewardedVideoDelegate(std::weak_ptr<AdsMediatorRewardedVideoDelegate> delegate) override;
    std::weak_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate() const override;
    void setInterstitialDelegate(std::weak_ptr<AdsMediatorInterstitialDelegate> delegate) override;

    // 320 x 50.
    ui::Size bannerSize() const override;
    bool initialize(const AdsConfig& config) override;

    bool isRewardedVideoReady(const std::string& placement) override;
    bool canShowRewardedVideo(const std::string& placement) override;
    // Reports didPresent, willDismiss and didFinish, in that order.
    bool showRewardedVideo(const std::shared_ptr<ui::ViewController>& from,
                           const std::string& placement) override;
    // Reports didLoad.
    void cacheRewardedVideo(const std::string& placement) override;

    bool isInterstitialReady(const std::string& placement) override;
    bool canShowInterstitial(const std::string& placement) override;
    // Reports willPresent, then didDismiss.
    bool showInterstitial(const std::shared_ptr<ui::ViewController>& from,
                          const std::string& placement) override;
    // Reports didLoad, not precached.
    void cacheInterstitial(const std::string& placement) override;

    // None: this mediator makes no banners.
    std::shared_ptr<BannerView> makeBanner(const std::shared_ptr<ui::ViewController>& rootViewController,
                                           const std::optional<std::string>& placement) override;

private:
    std::weak_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate_;
    std::weak_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate_;
};

} // namespace pellwyn
