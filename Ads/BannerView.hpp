// A banner ad view as the layer sees it, whatever SDK view stands behind it.
#pragma once

#include "Ads/BannerViewDelegate.hpp"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class View;
class ViewController;
} // namespace ui

namespace pellwyn {

class BannerView {
public:
    virtual ~BannerView() = default;

    // Held weakly.
    virtual std::weak_ptr<BannerViewDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<BannerViewDelegate> delegate) = 0;
    // The screen from which the banner presents what a tap opens; held weakly.
    virtual std::shared_ptr<ui::ViewController> rootViewController() const = 0;
    virtual void setRootViewController(const std::shared_ptr<ui::ViewController>& controller) = 0;
    // Sent with every ad request.
    virtual std::optional<std::string> placement() const = 0;
    virtual void setPlacement(const std::optional<std::string>& placement) = 0;
    // An ad is loaded.
    virtual bool isReady() const = 0;
    virtual void loadAd() = 0;
    // The view itself, for the screen to place.
    virtual std::shared_ptr<ui::View> view() = 0;
};

} // namespace pellwyn
