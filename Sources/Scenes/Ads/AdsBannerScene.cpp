/*
 * Wraps a content screen below a banner slot that stays at zero height. Loading the view places
 * the slot, hangs the content from its bottom edge, subscribes to settings changes and asks the
 * ads service for a banner view, which is kept but not put in the slot. Banner reports go through
 * one helper that moves their work to the main loop.
 */
#include "Sources/Scenes/Ads/AdsBannerScene.hpp"

#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/RequiredLoop.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

namespace pellwyn {

namespace {

// Without an ads service the slot is made for a zero-sized banner.
ui::Size bannerSlotSize(const ScreenServices& services) {
    return services.ads ? services.ads->banner().bannerSize() : ui::Size{};
}

} // namespace

// Members are initialised in declaration order, and this relies on it: the slot size is read from
// the parameter before `services_` takes its contents by move, and `mainLoop_` is read from
// `services_` afterwards.
AdsBannerScene::AdsBannerScene(std::shared_ptr<BaseViewController> content, Background background,
                               ScreenServices services)
    : BaseViewController(std::move(background)),
      bannerContainer_(std::make_shared<AdsBannerContainer>(bannerSlotSize(services))),
      content_(std::move(content)), services_(std::move(services)),
      mainLoop_(requiredLoop(services_.loop, "banner scene services")) {}

// Works only once a shared pointer owns the scene, so it must not be called from the constructor.
std::shared_ptr<AdsBannerScene> AdsBannerScene::self() {
    return std::static_pointer_cast<AdsBannerScene>(shared_from_this());
}

void AdsBannerScene::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const auto& root = view();
    // Under an image background, which stays in front of it.
    root->setBackgroundColor(palette::ground());

    // The slot goes in before the content, whose top constraint refers to it and needs a common
    // ancestor.
    root->addSubview(bannerContainer_);
    bannerContainer_->setTranslatesAutoresizingMaskIntoConstraints(false);
    layoutHiddenBanner();

    const auto container = bannerContainer_;
    addChildController(self(), content_, [container](ui::ViewController& parent, ui::ViewController& child) {
        const auto& content = child.view();
        const auto& scene = parent.view();
        content->setTranslatesAutoresizingMaskIntoConstraints(false);
        ui::LayoutConstraint::activate({
            content->anchors().top == container->anchors().bottom,
            content->anchors().bottom == scene->anchors().bottom,
            content->anchors().left == scene->anchors().left,
            content->anchors().right == scene->anchors().right,
        });
    });

    // Whatever the settings say, the slot stays collapsed; each change lays it out again in that form.
    const std::weak_ptr<AdsBannerScene> weak = self();
    // The scene owns the dispose bag that keeps these subscriptions, so a strong capture here
    // would form a cycle.
    const auto relayout = [weak](const auto&) {
        if (auto scene = weak.lock()) {
            scene->isBannerHidden_ = true;
            scene->layoutHiddenBanner();
        }
    };
    const auto& main = mainLoop_;
    if (services_.appSettings) {
        disposeBag_.insert(services_.appSettings->settingsRelay.asObservable()
                               .distinctUntilChanged()
                               .observeOn(main)
                               .subscribe(relayout));
    }
    if (services_.remoteSettings) {
        disposeBag_.insert(
            services_.remoteSettings->settingsRelay().asObservable().observeOn(main).subscribe(relayout));
    }

    if (services_.ads) {
        bannerView_ = services_.ads->banner().banner(std::nullopt, self());
    }
    if (bannerView_) {
        bannerView_->setDelegate(std::static_pointer_cast<BannerViewDelegate>(self()));
    }
    bannerContainer_->setBanner(nullptr);
}

void AdsBannerScene::layoutHiddenBanner() {
    const auto& root = view();
    // Has to come before the list is overwritten: the old constraints would otherwise stay active
    // with nothing here left to release them. On the first call the list is empty.
    ui::LayoutConstraint::deactivate(bannerConstraints_);
    const auto slot = bannerContainer_->anchors();
    bannerConstraints_ = {
        slot.height == 0,
        slot.width == root->anchors().width,
        slot.centerX == root->anchors().centerX,
        slot.top == root->anchors().top,
    };
    ui::LayoutConstraint::activate(bannerConstraints_);
    bannerContainer_->layoutIfNeeded();
}

void AdsBannerScene::onMain(std::function<void(AdsBannerScene&)> work) {
    // Callers on another thread must not count on the work being done on return, or at all: it is
    // dropped if the scene is gone by then.
    if (mainLoop_->isLoopThread()) {
        work(*this);
        return;
    }
    // Only a weak reference is made here: a strong one, even for a moment, could be the scene's last and
    // destroy it on this thread.
    mainLoop_->post([weak = weak_from_this(), work = std::move(work)] {
        if (auto scene = weak.lock()) {
            work(static_cast<AdsBannerScene&>(*scene));
        }
    });
}

void AdsBannerScene::bannerDidLoad(BannerView&) {
    // Loaded or not, no banner is shown.
    onMain([](AdsBannerScene& scene) { scene.bannerContainer_->setBanner(nullptr); });
}

void AdsBannerScene::bannerDidFailToLoad(BannerView&, const std::string&) {
    onMain([](AdsBannerScene& scene) { scene.bannerContainer_->setBanner(nullptr); });
}

} // namespace pellwyn
