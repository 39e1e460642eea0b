/*
 * Runs the map's navigation stack and answers the delegates of the screens on it. A tapped level
 * is pushed as a game scene wrapped in a banner scene; when that game reports its end, the scene
 * either pushes the following level or pops to the map, and the after-level handling runs in the
 * completion of that transition. Requests for settings go up to the owner, promotions go to the
 * running application. Delegates and completions hold this scene weakly, so it must be owned by a
 * shared pointer before its view loads.
 */
#include "Sources/Scenes/Map/MapScene.hpp"

#include "Sources/Common/Controller/CrossFadeTransitionDelegate.hpp"
#include "Sources/Scenes/Ads/AdsBannerScene.hpp"
#include "Sources/Scenes/Map/PromotedApp.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

namespace pellwyn {

MapScene::MapScene(std::shared_ptr<MapViewController> mapViewController)
    : MapScene(std::move(mapViewController), MapServices::fromWorld()) {}

MapScene::MapScene(std::shared_ptr<MapViewController> mapViewController, MapServices services)
    : services_(std::move(services)), mapViewController_(std::move(mapViewController)) {}

// Needs an owning shared pointer, so it can't be used from the constructor; that is why the
// delegates are set in viewDidLoad.
std::shared_ptr<MapScene> MapScene::self() {
    return std::static_pointer_cast<MapScene>(shared_from_this());
}

const std::shared_ptr<BaseNavigationController>& MapScene::navigator() {
    if (!navigator_) {
        navigator_ = std::make_shared<BaseNavigationController>(mapViewController_);
    }
    return navigator_;
}

void MapScene::viewDidLoad() {
    BaseViewController::viewDidLoad();
    mapViewController_->setDelegate(std::weak_ptr<MapViewControllerDelegate>(self()));
    embedChild(self(), navigator());
    // Every push and pop on the map's stack passes behind the cross-fade picture.
    navigator()->setStrongDelegate(CrossFadeTransitionDelegate::levels());
}

// The progress is read once here, for the banner's ground; without a levels service it counts as
// zero. The completion may be empty.
void MapScene::openLevel(const Level& level, NavigationCompletion completion) {
    auto scene = std::make_shared<GameScene>(level, Background::clear(), services_.screens);
    scene->setDelegate(std::weak_ptr<GameSceneDelegate>(self()));
    const Percent progress = services_.screens.levels ? services_.screens.levels->progress() : Percent(0.0);
    auto banner =
        std::make_shared<AdsBannerScene>(scene, Background::forProgress(progress), services_.screens);
    push(*navigator(), std::move(banner), true, std::move(completion));
}

// The stored order of levels decides what follows: finishing index 4 asks for index 5. With no
// levels service, an id it doesn't list or no level at the next index, control falls through to
// the map. The completion is moved into just one of the two transitions, so the level's end is
// handled once.
void MapScene::gameSceneDidFinish(GameScene& scene, const Level& level) {
    auto completion = nextLevelCompletion(scene, level);
    const auto& levels = services_.screens.levels;
    const auto index = levels ? levels->index(level.id) : std::nullopt;
    if (index) {
        if (const auto next = levels->level(static_cast<std::int64_t>(*index) + 1)) {
            openLevel(*next, std::move(completion));
            return;
        }
    }
    popToRoot(*navigator(), true, std::move(completion));
}

// The closure keeps weak pointers and its own copy of the level, because it runs after the
// transition, when the game or the map may be gone and the caller's reference may no longer hold.
// A game already destroyed is skipped, while the level's end is still handled if the map lives.
NavigationCompletion MapScene::nextLevelCompletion(GameScene& scene, const Level& level) {
    const std::weak_ptr<MapScene> weak = self();
    const std::weak_ptr<ui::ViewController> finished = scene.shared_from_this();
    return [weak, finished, level] {
        if (auto game = finished.lock()) {
            game->removeFromParent();
        }
        if (auto map = weak.lock()) {
            map->handleLevelEnd(level);
        }
    };
}

void MapScene::gameSceneDidClose(GameScene& /*scene*/, const Level& level) {
    const std::weak_ptr<MapScene> weak = self();
    // The level is captured by value, since the game scene that passed it leaves the stack before
    // this runs.
    popToRoot(*navigator(), true, [weak, level] {
        if (auto map = weak.lock()) {
            map->handleLevelEnd(level);
        }
    });
}

void MapScene::handleLevelEnd(const Level& level) {
    const auto& levels = services_.screens.levels;
    const auto index = levels ? levels->index(level.id) : std::nullopt;
    // An empty index never equals a number, so an unlisted level or a missing service asks for
    // nothing.
    if (index == reviewLevelIndex && services_.storeReview) {
        services_.storeReview->requestReview();
    }
}

void MapScene::mapViewControllerDidSelectSettings() {
    if (auto owner = delegate_.lock()) {
        owner->mapSceneDidRequestSettings();
    }
}

void MapScene::mapViewControllerDidSelectBuilder() {
    // The plus item is hidden in release builds; a request that still comes opens nothing there.
    if (!Environment::isDebug()) {
        return;
    }
    auto builder = std::make_shared<BoardBuildScene>(
        BoardBuildScene::Services::forScreens(services_.screens, services_.boardShare));
    builder->setDelegate(std::weak_ptr<BoardBuildSceneDelegate>(self()));
    push(*navigator(), std::move(builder), true);
}

void MapScene::boardBuildSceneDidFinish(BoardBuildScene& scene) {
    // A builder that is no longer on top has already gone; popping would take another screen.
    if (navigator()->topViewController().get() != &scene) {
        return;
    }
    pop(*navigator(), true);
}

void MapScene::mapViewControllerDidSelectLevel(const Level& level) {
    openLevel(level);
}

void MapScene::mapViewControllerDidSelectPromotion(MapPromotion promotion) {
    // Without an application the tap does nothing.
    if (services_.application) {
        PromotedApp::forPromotion(promotion).open(*services_.application);
    }
}

} // namespace pellwyn
