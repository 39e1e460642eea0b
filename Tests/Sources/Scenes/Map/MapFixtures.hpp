// Map services over in-memory fakes on a headless device screen with a manual clock, and the map screen
// shown there.
#pragma once

#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Platform/Sdk/RecordingStoreReview.hpp"
#include "Platform/UI/Application.hpp"
#include "Sources/Scenes/Map/MapServices.hpp"
#include "Sources/Scenes/Map/MapViewController.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"
#include "Utils/UtilsCore/Sources/LinkSettings.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace pellwyn::testing {

// The fakes behind the map, each reachable for steering and reading.
struct MapFakes {
    // Over `store` when one is given, as a later start reads what an earlier one stored.
    explicit MapFakes(const platform::DeviceProfile& device = platform::DeviceProfile::phone(),
                      ScreenWorld::AdNetwork network = ScreenWorld::AdNetwork::scripted,
                      std::shared_ptr<InMemoryStorage> store = {});

    // The screen, the progress, sounds, analytics and ads the game's screens reach.
    std::unique_ptr<ScreenWorld> world;
    std::shared_ptr<LevelsService> levels;
    std::shared_ptr<RecordingSoundService> sounds;
    std::shared_ptr<HistoryAnalytics> analytics;
    // Enabled and kept in memory, so tests can turn tweaks on.
    std::shared_ptr<sdk::TweakStore> tweakStore = Tweaks::makeStore(true, {});
    std::shared_ptr<platform::RecordingUrlOpener> opener = std::make_shared<platform::RecordingUrlOpener>();
    std::shared_ptr<ui::Application> application =
        std::make_shared<ui::Application>(opener, LinkSettings::configured().appStoreHost);
    std::shared_ptr<sdk::RecordingStoreReview> storeReview = std::make_shared<sdk::RecordingStoreReview>();
    // The board builder's saves; a test that saves names a folder of its own.
    BoardBuildShareViewController::Services boardShare{
        Files::live(), platform::FileSystem::temporaryDirectory() / "pellwyn-map-board-share",
        ShareService{}};

    ui::testing::TestScreen& screen() const { return world->screen; }
    MapServices services() const;
    void setTweak(const sdk::Tweak& tweak, bool on) const { tweakStore->setValue(tweak, on); }
    // Stores the state for the levels at these map indexes.
    void store(const std::vector<int>& indexes, Level::State state = Level::State::solved) const;
    // The plain events' names, in order.
    std::vector<std::string> eventNames() const;
};

// Records what the map screen asks of its owner.
struct RecordingMapDelegate final : MapViewControllerDelegate {
    int settings = 0;
    int builders = 0;
    std::vector<Level> levels;
    std::vector<MapPromotion> promotions;

    void mapViewControllerDidSelectSettings() override { ++settings; }
    void mapViewControllerDidSelectBuilder() override { ++builders; }
    void mapViewControllerDidSelectLevel(const Level& level) override { levels.push_back(level); }
    void mapViewControllerDidSelectPromotion(MapPromotion promotion) override {
        promotions.push_back(promotion);
    }
};

// The map screen as the root of the fakes' window, shown and laid out.
struct ShownMap {
    explicit ShownMap(MapFakes fakes = MapFakes());
    explicit ShownMap(const platform::DeviceProfile& device) : ShownMap(MapFakes(device)) {}

    MapFakes fakes;
    std::shared_ptr<MapViewController> map;
    std::shared_ptr<RecordingMapDelegate> delegate = std::make_shared<RecordingMapDelegate>();

    ui::testing::TestScreen& screen() const { return fakes.screen(); }
    MapPointsViewController& points() const { return *map->pointsViewController(); }
    ui::CollectionView& strip() const { return *points().collectionView(); }
    // The row of the first point equal to the given one.
    int row(const MapPoint& point) const;
    // The row of the level at a map index.
    int levelRow(int index) const;
    // The cell showing the row, scrolled into the middle first; null when it is not shown.
    std::shared_ptr<MapPointCollectionViewCell> cellAt(int row) const;
    // The middle of the row's cell in window coordinates (after scrolling it into view).
    ui::Point centerOf(int row) const;
};

// The row of the level at a map index in a map strip.
int mapLevelRow(const MapPointsViewController& points, int index);
// The cell showing the row of the strip, scrolled into the middle first; null when it is not shown.
std::shared_ptr<MapPointCollectionViewCell> mapCellAt(MapPointsViewController& points, int row,
                                                      ui::testing::TestScreen& screen);

} // namespace pellwyn::testing
