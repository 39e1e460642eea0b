// Keeps the program's one banner view: made once through the mediator, handed to whichever screen asks
// next, and reloaded on every request while banners are enabled.
#pragma once

#include "Ads/AdsMediator.hpp"
#include "Ads/BannerView.hpp"

#include <memory>
#include <optional>
#include <string>

namespace pellwyn {

class BannerProvider {
public:
    explicit BannerProvider(std::shared_ptr<AdsBannerMediator> mediator);

    bool isEnabled() const { return isEnabled_; }
    void setEnabled(bool enabled) { isEnabled_ = enabled; }

    ui::Size bannerSize() const;
    // The banner, now rooted at `rootViewController`; its placement stays the one it was made with. None
    // while the mediator makes no banners (asked again on the next call).
    std::shared_ptr<BannerView> banner(const std::optional<std::string>& placement,
                                       const std::shared_ptr<ui::ViewController>& rootViewController);

    const std::shared_ptr<BannerView>& bannerView() const { return bannerView_; }

private:
    bool isEnabled_ = false;
    std::shared_ptr<BannerView> bannerView_;
    std::shared_ptr<AdsBannerMediator> mediator_;
};

} // namespace pellwyn
