// The screen every level stands in: the level's background, its content screen filling it, and above the
// content a slot for an advertising banner, which the game keeps collapsed and empty.
#pragma once

#include "Ads/BannerView.hpp"
#include "Ads/BannerViewDelegate.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Rx/DisposeBag.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/ScreenServices.hpp"
#include "Sources/Scenes/Ads/AdsBannerContainer.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellwyn {

class AdsBannerScene final : public BaseViewController, public BannerViewDelegate {
public:
    // Refuses services without a run loop (std::invalid_argument).
    AdsBannerScene(std::shared_ptr<BaseViewController> content, Background background,
                   ScreenServices services = ScreenServices::fromWorld());

    // Always true: the game shows no banners.
    bool isBannerHidden() const { return isBannerHidden_; }
    const std::shared_ptr<BannerView>& bannerView() const { return bannerView_; }
    const std::shared_ptr<AdsBannerContainer>& bannerContainer() const { return bannerContainer_; }
    const std::shared_ptr<BaseViewController>& content() const { return content_; }

    // Whatever thread the banner reports on, the slot is touched on the main queue, and stays empty.
    void bannerDidLoad(BannerView& banner) override;
    void bannerDidFailToLoad(BannerView& banner, const std::string& error) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<AdsBannerScene> self();
    // Collapses the slot at the top of the screen, replacing the constraints that placed it before.
    void layoutHiddenBanner();
    // Runs on the main queue: at once when called there, else posted, holding the scene weakly.
    void onMain(std::function<void(AdsBannerScene&)> work);

    bool isBannerHidden_ = true;
    rx::DisposeBag disposeBag_;
    std::shared_ptr<BannerView> bannerView_;
    const std::shared_ptr<AdsBannerContainer> bannerContainer_;
    const std::shared_ptr<BaseViewController> content_;
    const ScreenServices services_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> bannerConstraints_;
    // The main queue, from the services.
    const std::shared_ptr<platform::RunLoop> mainLoop_;
};

} // namespace pellwyn
