// Map services over in-memory fakes, and a map screen shown in a headless window on a manual clock.
#pragma once

#include "Platform/Core/UrlOpener.hpp"
#include "Platform/Sdk/RecordingStoreReview.hpp"
#include "Platform/UI/Application.hpp"
#include "Sources/Scenes/Map/MapServices.hpp"
#include "Sources/Scenes/Map/MapViewController.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Services/RecordingSoundService.hpp"
#include "Utils/Analytics/Core/Sources/HistoryAnalytics.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"
#include "Utils/UtilsCore/Sources/LinkSettings.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace pellwyn::testing {

// The fakes behind the map, each reachable for steering and reading.
struct MapFakes {
    std::shared_ptr<InMemoryStorage> storage = std::make_shared<InMemoryStorage>();
    std::shared_ptr<LevelsService> levels = std::make_shared<LevelsService>(storage);
    // Enabled and kept in memory, so tests can turn tweaks on.
    std::shared_ptr<sdk::TweakStore> tweakStore = Tweaks::makeStore(true, {});
    std::shared_ptr<RecordingSoundService> sounds = std::make_shared<RecordingSoundService>();
    std::shared_ptr<HistoryAnalytics> analytics = std::make_shared<HistoryAnalytics>(storage);
    std::shared_ptr<platform::RecordingUrlOpener> opener = std::make_shared<platform::RecordingUrlOpener>();
    std::shared_ptr<ui::Application> application =
        std::make_shared<ui::Application>(opener, LinkSettings::configured().appStoreHost);
    std::shared_ptr<sdk::RecordingStoreReview> storeReview = std::make_shared<sdk::RecordingStoreReview>();

    MapServices services() const {
        return {levels, Tweaks(tweakStore), sounds, analytics, application, storeReview};
    }
    void setTweak(const sdk::Tweak& tweak, bool on) const { tweakStore->setValue(tweak, on); }
    // Stores the state for the levels at these map indexes.
    void store(const std::vector<int>& indexes, Level::State state = Level::State::solved) const {
        for (const int index : indexes) {
            levels->setState(state, levels->level(index)->id);
        }
    }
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

// The map screen as the root of a headless window of the device, shown and laid out.
struct ShownMap {
    explicit ShownMap(const platform::DeviceProfile& device = platform::DeviceProfile::phone(),
                      const MapFakes& fakes = MapFakes{});

    platform::ScopedDevice scopedDevice;
    ui::testing::TestScreen screen;
    MapFakes fakes;
    std::shared_ptr<MapViewController> map;
    std::shared_ptr<RecordingMapDelegate> delegate = std::make_shared<RecordingMapDelegate>();

    MapPointsViewController& points() const { return *map->pointsViewController(); }
    ui::CollectionView& strip() const { return *points().collectionView(); }
    // The row of the first point equal to the given one.
    int row(const MapPoint& point) const;
    // The row of the level at a map index.
    int levelRow(int index) const;
    // The cell showing the row, scrolled into the middle first; null when it is not shown.
    std::shared_ptr<MapPointCollectionViewCell> cellAt(int row);
    // The middle of the row's cell in window coordinates (after scrolling it into view).
    ui::Point centerOf(int row);
};

} // namespace pellwyn::testing
