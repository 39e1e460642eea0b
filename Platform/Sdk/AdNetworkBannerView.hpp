// The ad network's banner: a view of a fixed ad size that loads an ad on request and shows it.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/AdNetworkBannerViewDelegate.hpp"
#include "Platform/UI/View.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Label;
class ViewController;
} // namespace ui

namespace sdk {

class AdNetwork;

class AdNetworkBannerView final : public ui::View {
public:
    // Made by the network; `size` in points.
    AdNetworkBannerView(ui::Size size, std::weak_ptr<AdNetwork> network);

    std::weak_ptr<AdNetworkBannerViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<AdNetworkBannerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Held weakly: the screen a tap on the ad would present from.
    std::shared_ptr<ui::ViewController> rootViewController() const { return rootViewController_.lock(); }
    void setRootViewController(const std::shared_ptr<ui::ViewController>& controller) {
        rootViewController_ = controller;
    }
    const std::optional<std::string>& placement() const { return placement_; }
    void setPlacement(std::optional<std::string> placement) { placement_ = std::move(placement); }
    // Keeps the ad centred at its own size when the view is wider than the ad.
    bool usesSmartSizing() const { return smartSizing_; }
    void setUsesSmartSizing(bool smartSizing);

    bool isReady() const { return isReady_; }
    bool isLoading() const { return loadTimer_.isActive(); }
    // Asks the network for an ad; the answer reaches the delegate. A load still running is kept.
    void loadAd();

    // The network's answer to a load.
    void finishLoad(bool filled, const std::string& error);

protected:
    void layoutSubviews() override;

private:
    std::weak_ptr<AdNetworkBannerViewDelegate> delegate_;
    std::weak_ptr<ui::ViewController> rootViewController_;
    std::optional<std::string> placement_;
    std::weak_ptr<AdNetwork> network_;
    ui::Size adSize_;
    bool smartSizing_ = false;
    bool isReady_ = false;
    std::shared_ptr<ui::View> ad_;
    std::shared_ptr<ui::Label> label_;
    platform::TimerHandle loadTimer_;
};

} // namespace sdk
