/*
 * Holds at most one banner view and keeps it at the size given on construction; swapping the
 * banner changes neither that size nor the intrinsic height.
 */
#include "Sources/Scenes/Ads/AdsBannerContainer.hpp"

namespace pellwyn {

AdsBannerContainer::AdsBannerContainer(ui::Size bannerSize) : bannerSize_(bannerSize) {}

void AdsBannerContainer::setBanner(std::shared_ptr<ui::View> banner) {
    // Passing the current banner again would otherwise remove it and add it back.
    if (banner == banner_) {
        return;
    }
    if (banner_) {
        banner_->removeFromSuperview();
    }
    banner_ = std::move(banner);
    if (banner_) {
        addSubview(banner_);
        setNeedsLayout();
    }
}

ui::Size AdsBannerContainer::intrinsicContentSize() const {
    return {noIntrinsicMetric, bannerSize_.height + bottomOffset_};
}

void AdsBannerContainer::layoutSubviews() {
    ui::View::layoutSubviews();
    if (banner_) {
        // A 300 × 50 banner in a 320 × 55 slot lands at x 10, y 0.
        const auto box = bounds();
        banner_->setFrame(ui::Rect::make((box.width() - bannerSize_.width) * 0.5,
                                         box.height() - bottomOffset_ - bannerSize_.height, bannerSize_.width,
                                         bannerSize_.height));
    }
}

} // namespace pellwyn
