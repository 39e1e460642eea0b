/*
 * Puts the SDK's banner view behind the layer's own banner interface. Calls go down to the wrapped
 * view, which holds the root controller, placement and readiness, so no copy of them can go stale
 * here. Load reports come back up with the decorator, not the SDK's view, as the sender.
 */
#include "Ads/SdkBannerViewDecorator.hpp"

#include <utility>

namespace pellwyn {

std::shared_ptr<SdkBannerViewDecorator>
SdkBannerViewDecorator::make(std::shared_ptr<sdk::AdNetworkBannerView> bannerView) {
    auto decorator = std::make_shared<SdkBannerViewDecorator>(std::move(bannerView));
    // Done here and not in the constructor, since the delegate pointer has to come from the
    // shared_ptr that already owns the decorator.
    decorator->bannerView_->setDelegate(
        std::static_pointer_cast<sdk::AdNetworkBannerViewDelegate>(decorator));
    decorator->addSubview(decorator->bannerView_);
    return decorator;
}

// The view must not be null. The base class is initialised before the member, so bounds() is read
// before the pointer is moved away.
SdkBannerViewDecorator::SdkBannerViewDecorator(std::shared_ptr<sdk::AdNetworkBannerView> bannerView)
    : ui::View(bannerView->bounds()), bannerView_(std::move(bannerView)) {}

std::shared_ptr<ui::ViewController> SdkBannerViewDecorator::rootViewController() const {
    return bannerView_->rootViewController();
}

void SdkBannerViewDecorator::setRootViewController(const std::shared_ptr<ui::ViewController>& controller) {
    bannerView_->setRootViewController(controller);
}

std::optional<std::string> SdkBannerViewDecorator::placement() const {
    return bannerView_->placement();
}

void SdkBannerViewDecorator::setPlacement(const std::optional<std::string>& placement) {
    bannerView_->setPlacement(placement);
}

bool SdkBannerViewDecorator::isReady() const {
    return bannerView_->isReady();
}

void SdkBannerViewDecorator::loadAd() {
    bannerView_->loadAd();
}

void SdkBannerViewDecorator::bannerViewDidLoad(sdk::AdNetworkBannerView&, bool) {
    if (auto delegate = delegate_.lock()) {
        delegate->bannerDidLoad(*this);
    }
}

void SdkBannerViewDecorator::bannerViewDidFailToLoad(sdk::AdNetworkBannerView&, const std::string& error) {
    if (auto delegate = delegate_.lock()) {
        delegate->bannerDidFailToLoad(*this, error);
    }
}

void SdkBannerViewDecorator::layoutSubviews() {
    bannerView_->setFrame(bounds());
}

} // namespace pellwyn
