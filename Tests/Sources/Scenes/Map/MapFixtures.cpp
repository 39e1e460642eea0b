#include "Tests/Sources/Scenes/Map/MapFixtures.hpp"

namespace pellwyn::testing {

ShownMap::ShownMap(const platform::DeviceProfile& device, const MapFakes& given)
    : scopedDevice(device), screen(device), fakes(given),
      map(std::make_shared<MapViewController>(Background::color(ui::Color::whiteColor()), false,
                                              fakes.services())) {
    map->setDelegate(delegate);
    screen.window().setRootViewController(map);
    screen.window().makeKeyAndVisible();
    screen.advance(0);
}

int ShownMap::row(const MapPoint& point) const {
    const auto path = points().dataSource()->indexPath(point);
    return path ? path->item : -1;
}

int ShownMap::levelRow(int index) const {
    const auto& shown = points().points();
    for (std::size_t row = 0; row < shown.size(); ++row) {
        if (const auto* level = shown[row].asLevel(); level && level->index == index) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

std::shared_ptr<MapPointCollectionViewCell> ShownMap::cellAt(int row) {
    strip().scrollToItem(ui::IndexPath::make(row), ui::CollectionViewScrollPosition::centeredVertically,
                         false);
    screen.advance(0);
    return std::dynamic_pointer_cast<MapPointCollectionViewCell>(
        strip().cellForItem(ui::IndexPath::make(row)));
}

ui::Point ShownMap::centerOf(int row) {
    const auto cell = cellAt(row);
    if (!cell) {
        return {-1, -1};
    }
    return cell->convert(cell->bounds().center(), nullptr);
}

} // namespace pellwyn::testing
