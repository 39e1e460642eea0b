// The layer's banner view: wraps the ad SDK's banner view as its only subview, passes the banner
// operations straight to it and its load callbacks on to a weak delegate, on the thread they arrive on.
#pragma once

#include "Ads/BannerView.hpp"
#include "Platform/Sdk/AdNetworkBannerView.hpp"
#include "Platform/UI/View.hpp"

#include <memory>

namespace pellwyn {

class SdkBannerViewDecorator final : public ui::View,
                                     public BannerView,
                                     public sdk::AdNetworkBannerViewDelegate {
public:
    // A decorator framed like the SDK's view, which it makes report to it.
    static std::shared_ptr<SdkBannerViewDecorator> make(std::shared_ptr<sdk::AdNetworkBannerView> bannerView);
    explicit SdkBannerViewDecorator(std::shared_ptr<sdk::AdNetworkBannerView> bannerView);

    std::weak_ptr<BannerViewDelegate> delegate() const override { return delegate_; }
    void setDelegate(std::weak_ptr<BannerViewDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::shared_ptr<ui::ViewController> rootViewController() const override;
    void setRootViewController(const std::shared_ptr<ui::ViewController>& controller) override;
    std::optional<std::string> placement() const override;
    void setPlacement(const std::optional<std::string>& placement) override;
    bool isReady() const override;
    void loadAd() override;
    std::shared_ptr<ui::View> view() override { return shared_from_this(); }

    const std::shared_ptr<sdk::AdNetworkBannerView>& bannerView() const { return bannerView_; }

    void bannerViewDidLoad(sdk::AdNetworkBannerView& banner, bool isPrecache) override;
    void bannerViewDidFailToLoad(sdk::AdNetworkBannerView& banner, const std::string& error) override;

protected:
    void layoutSubviews() override;

private:
    std::weak_ptr<BannerViewDelegate> delegate_;
    std::shared_ptr<sdk::AdNetworkBannerView> bannerView_;
};

} // namespace pellwyn
