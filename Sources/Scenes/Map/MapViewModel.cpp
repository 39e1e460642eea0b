/*
 * Derives the map's two streams from the tweaks and the stored level states. Each source is mapped
 * first and then moved to the given loop, so subscribers get finished values there. The point list
 * is rebuilt whole from the states each time, with the promotions put in last.
 */
#include "Sources/Scenes/Map/MapViewModel.hpp"

#include <algorithm>

namespace pellwyn {

namespace {

rx::Observable<bool> mapPlusHidden(const Tweaks& tweaks, const std::shared_ptr<platform::RunLoop>& loop) {
    return tweaks.observable<bool>(Tweaks::showPlusButton())
        .map([](bool shown) { return !shown; })
        .observeOn(loop);
}

rx::Observable<std::vector<MapPoint>> mapPoints(const std::shared_ptr<LevelsService>& levels,
                                                const std::shared_ptr<platform::RunLoop>& loop) {
    // A missing service stands for no progress at all.
    auto states =
        levels ? levels->levelsStateRelay.asObservable() : rx::Observable<LevelsService::States>::just({});
    // Equal states in a row are dropped before the mapping, which spares a rebuild of the whole
    // list.
    return states.distinctUntilChanged().map(&MapViewModel::makePoints).observeOn(loop);
}

} // namespace

MapViewModel::MapViewModel(const Tweaks& tweaks, const std::shared_ptr<LevelsService>& levels,
                           const std::shared_ptr<platform::RunLoop>& loop)
    : plusHidden(mapPlusHidden(tweaks, loop)), points(mapPoints(levels, loop)) {}

std::vector<MapPoint> MapViewModel::makePoints(const LevelsService::States& states) {
    auto levels = Level::all();
    for (auto& level : levels) {
        level.applyState(states);
    }
    const auto firstUnsolved = std::find_if(levels.begin(), levels.end(), [](const Level& level) {
        return level.state == Level::State::notSolved;
    });
    // If levels 0 to 2 are solved and 3 is not, this is 3: levels 0 to 3 are available and 3 is
    // selected. When all are solved it equals the list's size, so every level is available and
    // none is selected.
    const auto selected = static_cast<std::size_t>(firstUnsolved - levels.begin());
    std::vector<MapPoint> points;
    points.reserve(levels.size() + 2);
    for (std::size_t index = 0; index < levels.size(); ++index) {
        points.push_back(MapPoint::level(
            {static_cast<int>(index), std::move(levels[index]), index <= selected, index == selected}));
    }
    insertPromotions(points);
    return points;
}

void MapViewModel::insertPromotions(std::vector<MapPoint>& points) {
    // The order counts, as the second test sees the list with the first promotion in it: 12 levels
    // become 13 points, and the other app then goes at the very end. With 8 levels only the first
    // is added, as the last point.
    if (points.size() > instagramPosition - 1) {
        points.insert(points.begin() + instagramPosition, MapPoint::promotion(MapPromotion::instagram));
    }
    if (points.size() >= vantrellePosition) {
        points.insert(points.begin() + vantrellePosition, MapPoint::promotion(MapPromotion::vantrelle));
    }
}

} // namespace pellwyn
