/*
 * Builds the map screen over in-memory fakes and finds its rows and cells for tests. The map and
 * the fakes share the same services, so progress stored through the fakes also reaches a map
 * already on screen. A missing row is reported as -1, and a cell is scrolled into view before it
 * is read.
 */
#include "Tests/Sources/Scenes/Map/MapFixtures.hpp"

namespace pellwyn::testing {

// The other services are taken from the world, so it must stay declared before them.
MapFakes::MapFakes(const platform::DeviceProfile& device, ScreenWorld::AdNetwork network,
                   std::shared_ptr<InMemoryStorage> store)
    : world(std::make_unique<ScreenWorld>(device, network, std::move(store))), levels(world->levels),
      sounds(world->sounds), analytics(world->analytics) {}

MapServices MapFakes::services() const {
    return {world->services(), Tweaks(tweakStore), application, storeReview, boardShare};
}

void MapFakes::store(const std::vector<int>& indexes, Level::State state) const {
    for (const int index : indexes) {
        levels->setState(state, levels->level(index)->id);
    }
}

std::vector<std::string> MapFakes::eventNames() const {
    std::vector<std::string> names;
    for (const auto& event : analytics->events) {
        if (const auto* plain = event.asPlain()) {
            names.push_back(plain->name);
        }
    }
    return names;
}

// The map is built from the member, because the parameter has already been moved from. This needs
// the fakes declared before the map.
ShownMap::ShownMap(MapFakes given)
    : fakes(std::move(given)), map(std::make_shared<MapViewController>(
                                   Background::color(ui::Color::whiteColor()), false, fakes.services())) {
    map->setDelegate(delegate);
    screen().window().setRootViewController(map);
    screen().window().makeKeyAndVisible();
    screen().advance(0);
}

int mapLevelRow(const MapPointsViewController& points, int index) {
    const auto& shown = points.points();
    for (std::size_t row = 0; row < shown.size(); ++row) {
        // Promotions take rows too, so row and map index drift apart: index 12 is in row 14.
        if (const auto* level = shown[row].asLevel(); level && level->index == index) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

std::shared_ptr<MapPointCollectionViewCell> mapCellAt(MapPointsViewController& points, int row,
                                                      ui::testing::TestScreen& screen) {
    auto& strip = *points.collectionView();
    // A row outside the visible part has no cell, so the strip scrolls and is laid out before the
    // lookup.
    strip.scrollToItem(ui::IndexPath::make(row), ui::CollectionViewScrollPosition::centeredVertically, false);
    screen.advance(0);
    return std::dynamic_pointer_cast<MapPointCollectionViewCell>(strip.cellForItem(ui::IndexPath::make(row)));
}

int ShownMap::row(const MapPoint& point) const {
    const auto path = points().dataSource()->indexPath(point);
    return path ? path->item : -1;
}

int ShownMap::levelRow(int index) const {
    return mapLevelRow(points(), index);
}

std::shared_ptr<MapPointCollectionViewCell> ShownMap::cellAt(int row) const {
    return mapCellAt(points(), row, screen());
}

ui::Point ShownMap::centerOf(int row) const {
    const auto cell = cellAt(row);
    if (!cell) {
        // A point outside the window, so a touch there cannot hit a cell.
        return {-1, -1};
    }
    return cell->convert(cell->bounds().center(), nullptr);
}

} // namespace pellwyn::testing
