/*
 * Keeps a hidden ad view inside the banner and reveals it when a load is filled. loadAd() hands
 * the request to the network and keeps the timer handle, and finishLoad() takes the answer,
 * updates the view and then tells the delegate.
 */
#include "Platform/Sdk/AdNetworkBannerView.hpp"

#include "Platform/Sdk/AdNetwork.hpp"
#include "Platform/UI/Label.hpp"

#include <algorithm>

namespace sdk {

AdNetworkBannerView::AdNetworkBannerView(ui::Size size, std::weak_ptr<AdNetwork> network)
    : ui::View(ui::Rect{{0, 0}, size}), network_(std::move(network)), adSize_(size) {
    setClipsToBounds(true);
    ad_ = std::make_shared<ui::View>(ui::Rect{{0, 0}, size});
    ad_->setBackgroundColor(ui::Color::rgb255(237, 239, 242));
    ad_->setHidden(true);
    label_ = std::make_shared<ui::Label>("Ad");
    // A height of 50 gives an 18-point font; 90 would give 32.4 and is held to 28, and 20 would
    // give 7.2 and is raised to 10.
    label_->setFont(ui::Font::system(std::clamp(size.height * 0.36, 10.0, 28.0)));
    label_->setTextColor(ui::Color::rgb255(91, 98, 112));
    label_->setTextAlignment(ui::TextAlignment::center);
    ad_->addSubview(label_);
    addSubview(ad_);
}

void AdNetworkBannerView::setUsesSmartSizing(bool smartSizing) {
    if (smartSizing_ != smartSizing) {
        smartSizing_ = smartSizing;
        setNeedsLayout();
    }
}

void AdNetworkBannerView::loadAd() {
    if (isLoading()) {
        return;
    }
    // With the network gone the request is dropped and the delegate hears nothing.
    auto network = network_.lock();
    if (!network) {
        return;
    }
    loadTimer_ =
        network->scheduleBannerLoad(std::static_pointer_cast<AdNetworkBannerView>(shared_from_this()));
}

// A failed load also hides an ad shown earlier. The placement is read here, so changing it later
// leaves the text alone until the next filled load.
void AdNetworkBannerView::finishLoad(bool filled, const std::string& error) {
    isReady_ = filled;
    ad_->setHidden(!filled);
    if (filled) {
        label_->setText(placement_ ? "Ad · " + *placement_ : std::string("Ad"));
    }
    auto delegate = delegate_.lock();
    if (!delegate) {
        return;
    }
    if (filled) {
        delegate->bannerViewDidLoad(*this, false);
    } else {
        delegate->bannerViewDidFailToLoad(*this, error);
    }
}

void AdNetworkBannerView::layoutSubviews() {
    const auto area = bounds();
    ui::Rect adFrame = area;
    if (smartSizing_) {
        // The ad keeps its own size, centred, in a wider or taller view.
        adFrame.size = {std::min(adSize_.width, area.size.width), std::min(adSize_.height, area.size.height)};
        // A 320-point ad in a 375-point view starts at x = 27.5; a view smaller than the ad
        // shrinks it instead.
        adFrame.origin = {area.origin.x + (area.size.width - adFrame.size.width) / 2,
                          area.origin.y + (area.size.height - adFrame.size.height) / 2};
    }
    ad_->setFrame(adFrame);
    label_->setFrame({{0, 0}, adFrame.size});
}

} // namespace sdk
