// The map screen: the scrolling strip of points full screen on the pale blue ground, dust floating over it,
// the settings item and (in debug builds) the board builder's plus item. A tap on a point clicks, opens an
// available level (any level with the tweak "open any level") and logs and opens a promotion.
#pragma once

#include "Platform/Rx/DisposeBag.hpp"
#include "Sources/Common/Controller/Bar/BarViewController.hpp"
#include "Sources/Common/View/ParticleEmitter.hpp"
#include "Sources/Scenes/Map/MapPointsViewController.hpp"
#include "Sources/Scenes/Map/MapPointsViewControllerDelegate.hpp"
#include "Sources/Scenes/Map/MapServices.hpp"
#include "Sources/Scenes/Map/MapViewControllerDelegate.hpp"
#include "Sources/Scenes/Map/MapViewModel.hpp"

#include <memory>

namespace pellwyn {

class MapViewController : public BarViewController, public MapPointsViewControllerDelegate {
public:
    static constexpr double mapBarHeight = 84;
    static constexpr const char* promotionTapEvent = "Map Promotion Tap";
    static constexpr const char* promotionParameter = "Promotion";

    // Over the world's services.
    MapViewController(Background background, bool isContentViewFullscreen);
    // Refuses services without a run loop (std::invalid_argument).
    MapViewController(Background background, bool isContentViewFullscreen, MapServices services);

    std::shared_ptr<MapViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MapViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<ParticleEmitter>& dustEmitter() const { return dustEmitter_; }
    const MapViewModel& viewModel() const { return viewModel_; }
    const std::shared_ptr<MapPointsViewController>& pointsViewController() const {
        return pointsViewController_;
    }

    // The items' actions: each asks the delegate, when there is one.
    void openSettings();
    void buildBoard();

    // MapPointsViewControllerDelegate
    void mapPointsViewControllerDidSelect(const MapPoint& point) override;

protected:
    void viewDidLoad() override;

private:
    void bindViewModel();
    void selectLevel(const MapLevel& level);
    void selectPromotion(MapPromotion promotion);

    std::weak_ptr<MapViewControllerDelegate> delegate_;
    std::shared_ptr<ParticleEmitter> dustEmitter_;
    MapServices services_;
    MapViewModel viewModel_;
    rx::DisposeBag disposeBag_;
    std::shared_ptr<MapPointsViewController> pointsViewController_ =
        std::make_shared<MapPointsViewController>();
};

} // namespace pellwyn
