// The mediator over the ad-mediation SDK: initialises it from the configuration, asks it about ads, and
// passes its interstitial and rewarded-video callbacks, which arrive on its own thread, to the weak
// delegates on the main queue.
#pragma once

#include "Ads/AdsMediator.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/AdNetwork.hpp"

#include <memory>
#include <string>

namespace pellwyn {

class SdkAdsMediator final : public AdsMediator,
                             public sdk::AdNetworkInterstitialDelegate,
                             public sdk::AdNetworkRewardedVideoDelegate,
                             public std::enable_shared_from_this<SdkAdsMediator> {
public:
    // `apiKey` is the application key of the mediation service: a secret, handed to the SDK only.
    // Callbacks are hopped to `mainLoop`; without one they are dropped.
    static std::shared_ptr<SdkAdsMediator> make(std::shared_ptr<sdk::AdNetwork> network, std::string apiKey,
                                                std::shared_ptr<platform::RunLoop> mainLoop);
    SdkAdsMediator(const SdkAdsMediator&) = delete;
    SdkAdsMediator& operator=(const SdkAdsMediator&) = delete;

    static sdk::AdNetworkAdTypes flags(const std::vector<AdType>& types);

    bool initialize(const AdsConfig& config) override;

    std::weak_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate() const override;
    void setInterstitialDelegate(std::weak_ptr<AdsMediatorInterstitialDelegate> delegate) override;
    std::weak_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate() const override;
    void setRewardedVideoDelegate(std::weak_ptr<AdsMediatorRewardedVideoDelegate> delegate) override;

    bool isInterstitialReady(const std::string& placement) override;
    bool canShowInterstitial(const std::string& placement) override;
    bool showInterstitial(const std::shared_ptr<ui::ViewController>& from,
                          const std::string& placement) override;
    void cacheInterstitial(const std::string& placement) override;

    bool isRewardedVideoReady(const std::string& placement) override;
    bool canShowRewardedVideo(const std::string& placement) override;
    bool showRewardedVideo(const std::shared_ptr<ui::ViewController>& from,
                           const std::string& placement) override;
    void cacheRewardedVideo(const std::string& placement) override;

    // 320 x 50 on a phone, 728 x 90 on any other device.
    ui::Size bannerSize() const override;
    std::shared_ptr<BannerView> makeBanner(const std::shared_ptr<ui::ViewController>& rootViewController,
                                           const std::optional<std::string>& placement) override;

    // The SDK's callbacks, from its thread.
    void interstitialDidLoad(bool isPrecache) override;
    void interstitialDidFailToLoad() override;
    void interstitialWillPresent() override;
    void interstitialDidDismiss() override;
    void interstitialDidClick() override;
    void rewardedVideoDidLoad(bool isPrecache) override;
    void rewardedVideoDidFailToLoad() override;
    void rewardedVideoDidFailToPresent(const std::string& error) override;
    void rewardedVideoDidPresent() override;
    void rewardedVideoWillDismiss(bool fullyWatched) override;
    void rewardedVideoDidFinish(double amount, const std::string& name) override;
    void rewardedVideoDidClick() override;

private:
    SdkAdsMediator(std::shared_ptr<sdk::AdNetwork> network, std::string apiKey,
                   std::shared_ptr<platform::RunLoop> mainLoop);

    // Asks the SDK to show an ad of the type only when the placement may show one.
    bool show(sdk::AdNetworkAdType type, const std::shared_ptr<ui::ViewController>& from,
              const std::string& placement);

    // Each runs on the main queue a turn later and finds the delegate there; a mediator or delegate that
    // has gone by then makes it a no-op.
    void toInterstitialDelegate(void (AdsMediatorInterstitialDelegate::*call)());
    void toRewardedVideoDelegate(void (AdsMediatorRewardedVideoDelegate::*call)());
    void onMain(std::function<void(SdkAdsMediator&)> work);

    // Main thread only.
    std::weak_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate_;
    std::weak_ptr<AdsMediatorRewardedVideoDelegate> rewardedVideoDelegate_;
    std::string apiKey_;
    std::shared_ptr<sdk::AdNetwork> network_;
    std::shared_ptr<platform::RunLoop> mainLoop_;
};

} // namespace pellwyn
