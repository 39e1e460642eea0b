// Turns the stored level progress into the map's points (which levels may be opened, which one is
// highlighted, where the promotions stand) and tells whether the board builder's item is hidden.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Rx/Observable.hpp"
#include "Sources/Scenes/Map/MapPoint.hpp"
#include "Sources/Services/Levels/LevelsService.hpp"
#include "Sources/Services/Tweaks.hpp"

#include <memory>
#include <vector>

namespace pellwyn {

class MapViewModel {
public:
    // The social page after the eighth level, the other app five points later.
    static constexpr std::size_t instagramPosition = 8;
    static constexpr std::size_t vantrellePosition = 13;

    // Over these tweaks and this progress, delivered on `loop`; no levels service stands for no progress at
    // all.
    MapViewModel(const Tweaks& tweaks, const std::shared_ptr<LevelsService>& levels,
                 const std::shared_ptr<platform::RunLoop>& loop);

    // True unless the tweak "show plus button" is on; the current value at once, then every change; on the
    // loop's thread.
    const rx::Observable<bool> plusHidden;
    // The points for the stored states at once, then for every new states dictionary; on the loop's
    // thread.
    const rx::Observable<std::vector<MapPoint>> points;

    // The catalogue's levels with the states applied, every level up to the first unsolved one available
    // and that one selected, with the promotions inserted.
    static std::vector<MapPoint> makePoints(const LevelsService::States& states);
    // The social page at position 8 of a list longer than 7 points, then the other app at position 13 of a
    // list that has at least 13.
    static void insertPromotions(std::vector<MapPoint>& points);
};

} // namespace pellwyn
