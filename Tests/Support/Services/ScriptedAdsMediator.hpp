// A mediator a test drives by hand: it answers readiness as told, records what it is asked, and reports
// only when the test makes it (through the delegates it was given).
#pragma once

#include "Ads/AdsMediator.hpp"
#include "Ads/BannerView.hpp"

#include <memory>
#include <string>
#include <vector>

namespace pellwyn::testing {

class ScriptedAdsMediator final : public AdsMediator {
public:
    std::weak_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate() const override {
        return rewarded_;
    }
    void setRewardedVideoDelegate(std::weak_ptr<AdsMediatorRewardedVideoDelegate> delegate) override {
        rewarded_ = std::move(delegate);
    }
    std::weak_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate() const override {
        return interstitial_;
    }
    void setInterstitialDelegate(std::weak_ptr<AdsMediatorInterstitialDelegate> delegate) override {
        interstitial_ = std::move(delegate);
    }

    ui::Size bannerSize() const override { return {320, 50}; }
    bool initialize(const AdsConfig& config) override;

    bool isRewardedVideoReady(const std::string& placement) override;
    bool canShowRewardedVideo(const std::string& placement) override;
    bool showRewardedVideo(const std::shared_ptr<ui::ViewController>& from,
                           const std::string& placement) override;
    void cacheRewardedVideo(const std::string& placement) override;

    bool isInterstitialReady(const std::string& placement) override;
    bool canShowInterstitial(const std::string& placement) override;
    bool showInterstitial(const std::shared_ptr<ui::ViewController>& from,
                          const std::string& placement) override;
    void cacheInterstitial(const std::string& placement) override;

    std::shared_ptr<BannerView> makeBanner(const std::shared_ptr<ui::ViewController>& rootViewController,
                                           const std::optional<std::string>& placement) override;

    // The delegates, to report through; fail the test when none is set.
    AdsMediatorRewardedVideoDelegate& rewarded() const;
    AdsMediatorInterstitialDelegate& interstitial() const;

    bool rewardedVideoReady = false;
    bool interstitialReady = false;
    bool canShow = true;
    // Whether show calls are taken; a declined one answers false.
    bool acceptsShow = true;
    // Banners made, in order; none when `makesBanners` is false.
    bool makesBanners = true;
    std::vector<std::shared_ptr<BannerView>> banners;
    // Every call, e.g. "cacheRewardedVideo keys", "showInterstitial level_finish", "initialize".
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<ui::ViewController>> shownFrom;

private:
    std::weak_ptr<AdsMediatorRewardedVideoDelegate> rewarded_;
    std::weak_ptr<AdsMediatorInterstitialDelegate> interstitial_;
};

// A banner that records what it is asked.
class RecordingBannerView final : public BannerView {
public:
    std::weak_ptr<BannerViewDelegate> delegate() const override { return delegate_; }
    void setDelegate(std::weak_ptr<BannerViewDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::shared_ptr<ui::ViewController> rootViewController() const override { return root_.lock(); }
    void setRootViewController(const std::shared_ptr<ui::ViewController>& controller) override {
        root_ = controller;
    }
    std::optional<std::string> placement() const override { return placement_; }
    void setPlacement(const std::optional<std::string>& placement) override { placement_ = placement; }
    bool isReady() const override { return false; }
    void loadAd() override { ++loads; }
    std::shared_ptr<ui::View> view() override { return nullptr; }

    int loads = 0;

private:
    std::weak_ptr<BannerViewDelegate> delegate_;
    std::weak_ptr<ui::ViewController> root_;
    std::optional<std::string> placement_;
};

} // namespace pellwyn::testing
