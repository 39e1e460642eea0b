/*
 * Builds the map screen and routes its input. The view model's two streams drive what is seen: one
 * hides or shows the plus item, the other hands fresh points to the strip. Taps travel the other
 * way: the strip reports a point, which is sorted into level or promotion, checked or logged, and
 * passed to the delegate. The delegate is held weakly, and without one the requests end here.
 */
#include "Sources/Scenes/Map/MapViewController.hpp"

#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/ClickSound.hpp"
#include "Sources/Common/Controller/Bar/SoundyNavigationItem.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Common/RequiredLoop.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

namespace pellwyn {

namespace {

const ui::Color mapDustColor = ui::Color::rgb255(252, 240, 177);

} // namespace

MapViewController::MapViewController(Background background, bool isContentViewFullscreen)
    : MapViewController(std::move(background), isContentViewFullscreen, MapServices::fromWorld()) {}

// The order of the member declarations matters: the dust emitter reads the services before they
// are moved into services_, and the view model, declared after services_, reads them from there.
// Swapping those fields would hand one of them moved-from or unbuilt services.
MapViewController::MapViewController(Background background, bool isContentViewFullscreen,
                                     MapServices services)
    : BarViewController(isContentViewFullscreen, std::move(background)),
      dustEmitter_(ParticleEmitter::dust(mapDustColor, services.screens.random)),
      services_(std::move(services)), viewModel_(services_.tweaks, services_.screens.levels,
                                                 requiredLoop(services_.screens.loop, "map services")) {
    setBarHeight(mapBarHeight);
}

void MapViewController::viewDidLoad() {
    BarViewController::viewDidLoad();
    const auto& content = contentView();
    content->setBackgroundColor(palette::ground());
    // The map runs under the bar.
    setContentViewFullscreen(true);

    // Both the child's delegate and the bar items take this pointer, which exists only once the
    // screen is owned by a shared pointer, so this waits for the view to load.
    const auto self = std::static_pointer_cast<MapViewController>(shared_from_this());
    embedChildIn(self, pointsViewController_, content);
    pointsViewController_->setDelegate(std::weak_ptr<MapPointsViewControllerDelegate>(self));

    navigationBar()->setLeftItem(
        SoundyNavigationItem::plus(self, &MapViewController::buildBoard, services_.screens.sounds));
    navigationBar()->setRightItem(
        SoundyNavigationItem::settings(self, &MapViewController::openSettings, services_.screens.sounds));

    // Comes after the left item is set and the strip embedded, so that the first values find both
    // in place.
    bindViewModel();

    // Over the strip; it floats for as long as the screen exists.
    dustEmitter_->start(*content);
}

void MapViewController::bindViewModel() {
    // The bag belongs to this screen, so a strong pointer in the closures would keep the screen
    // alive through its own subscriptions.
    const std::weak_ptr<MapViewController> weak =
        std::static_pointer_cast<MapViewController>(shared_from_this());
    viewModel_.plusHidden
        .subscribe([weak](bool hidden) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            if (const auto& item = self->navigationBar()->leftItem()) {
                item->view()->setHidden(hidden);
            }
        })
        .disposed(disposeBag_);
    viewModel_.points
        .subscribe([weak](const std::vector<MapPoint>& points) {
            if (auto self = weak.lock()) {
                self->pointsViewController_->setPoints(points);
            }
        })
        .disposed(disposeBag_);
}

void MapViewController::openSettings() {
    if (auto delegate = delegate_.lock()) {
        delegate->mapViewControllerDidSelectSettings();
    }
}

void MapViewController::buildBoard() {
    if (auto delegate = delegate_.lock()) {
        delegate->mapViewControllerDidSelectBuilder();
    }
}

void MapViewController::mapPointsViewControllerDidSelect(const MapPoint& point) {
    // The click comes before the kind of point is looked at, so a locked level clicks too, though
    // it opens nothing.
    if (services_.screens.sounds) {
        services_.screens.sounds->play(sounds::click());
    }
    if (const auto* level = point.asLevel()) {
        selectLevel(*level);
    } else if (const auto* promotion = point.asPromotion()) {
        selectPromotion(*promotion);
    }
}

void MapViewController::selectLevel(const MapLevel& level) {
    // The tweak is read at each tap, so switching it takes effect without rebuilding the points.
    if (!level.isAvailable && !services_.tweaks.boolValue(Tweaks::openAnyLevel())) {
        return;
    }
    if (auto delegate = delegate_.lock()) {
        delegate->mapViewControllerDidSelectLevel(level.level);
    }
}

void MapViewController::selectPromotion(MapPromotion promotion) {
    // Logged before the delegate is asked, so the tap counts even when nobody opens the link.
    services_.screens.track(promotionTapEvent, promotionParameter, std::string(rawValue(promotion)));
    if (auto delegate = delegate_.lock()) {
        delegate->mapViewControllerDidSelectPromotion(promotion);
    }
}

} // namespace pellwyn
