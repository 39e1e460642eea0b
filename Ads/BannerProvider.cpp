/*
 * Works the same whether banners are enabled or not, except for the load: a call made while
 * disabled still creates or re-roots the view.
 */
#include "Ads/BannerProvider.hpp"

#include <utility>

namespace pellwyn {

BannerProvider::BannerProvider(std::shared_ptr<AdsBannerMediator> mediator)
    : mediator_(std::move(mediator)) {}

ui::Size BannerProvider::bannerSize() const {
    return mediator_->bannerSize();
}

std::shared_ptr<BannerView>
BannerProvider::banner(const std::optional<std::string>& placement,
                       const std::shared_ptr<ui::ViewController>& rootViewController) {
    auto banner = bannerView_;
    if (banner) {
        banner->setRootViewController(rootViewController);
    } else {
        banner = mediator_->makeBanner(rootViewController, placement);
    }
    // Enabling banners loads nothing by itself; the next call here does.
    if (isEnabled_ && banner) {
        banner->loadAd();
    }
    bannerView_ = banner;
    return banner;
}

} // namespace pellwyn
