// Everything below the map of levels: its own navigation stack (the map screen at the root, every change a
// cross-fade), a level opened in its banner scene, the next level after a finished one or the way back to
// the map, a store review asked for after the sixth level, the promotions' links and, in debug builds, the
// board builder.
#pragma once

#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildScene.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildSceneDelegate.hpp"
#include "Sources/Scenes/Game/GameScene.hpp"
#include "Sources/Scenes/Game/GameSceneDelegate.hpp"
#include "Sources/Scenes/Map/MapSceneDelegate.hpp"
#include "Sources/Scenes/Map/MapServices.hpp"
#include "Sources/Scenes/Map/MapViewController.hpp"
#include "Sources/Scenes/Map/MapViewControllerDelegate.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/NavigationControllerExtensions.hpp"

#include <memory>

namespace pellwyn {

class MapScene : public BaseViewController,
                 public MapViewControllerDelegate,
                 public GameSceneDelegate,
                 public BoardBuildSceneDelegate {
public:
    // The store review is asked for after every exit from the level at this map index.
    static constexpr std::size_t reviewLevelIndex = 5;

    // Over the world's services.
    explicit MapScene(std::shared_ptr<MapViewController> mapViewController);
    MapScene(std::shared_ptr<MapViewController> mapViewController, MapServices services);

    std::shared_ptr<MapSceneDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MapSceneDelegate> delegate) { delegate_ = std::move(delegate); }

    // The map's own stack, made on first use with the map screen as its only screen.
    const std::shared_ptr<BaseNavigationController>& navigator();
    const std::shared_ptr<MapViewController>& mapViewController() const { return mapViewController_; }

    // Pushes the level's game scene, in a banner scene on the ground of the progress made so far.
    void openLevel(const Level& level, NavigationCompletion completion = {});
    // After every exit from a level, once the screens have changed: a store review after the sixth level.
    void handleLevelEnd(const Level& level);

    // MapViewControllerDelegate
    void mapViewControllerDidSelectSettings() override;
    // Pushes a new board builder; nothing in release builds, which never offer it.
    void mapViewControllerDidSelectBuilder() override;
    void mapViewControllerDidSelectLevel(const Level& level) override;
    void mapViewControllerDidSelectPromotion(MapPromotion promotion) override;

    // GameSceneDelegate: the next level, or the map after the last one.
    void gameSceneDidFinish(GameScene& scene, const Level& level) override;
    // Back to the map.
    void gameSceneDidClose(GameScene& scene, const Level& level) override;

    // BoardBuildSceneDelegate: the builder on top leaves the map's stack.
    void boardBuildSceneDidFinish(BoardBuildScene& scene) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<MapScene> self();
    // Runs once the screen after a finished level is in place: the finished game scene leaves the banner
    // scene that wrapped it (which stays on the stack), then the after-level handling.
    NavigationCompletion nextLevelCompletion(GameScene& scene, const Level& level);

    std::weak_ptr<MapSceneDelegate> delegate_;
    const MapServices services_;
    std::shared_ptr<BaseNavigationController> navigator_;
    const std::shared_ptr<MapViewController> mapViewController_;
};

} // namespace pellwyn
