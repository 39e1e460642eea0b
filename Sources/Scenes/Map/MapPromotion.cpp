/*
 * Maps each promotion to its reported name and its map picture, and finds a promotion again from
 * that name.
 */
#include "Sources/Scenes/Map/MapPromotion.hpp"

#include "Assets.hpp"

namespace pellwyn {

std::string_view rawValue(MapPromotion promotion) {
    switch (promotion) {
    case MapPromotion::instagram:
        return "instagram";
    case MapPromotion::vantrelle:
        return "vantrelle";
    }
    return "instagram";
}

// Compares against rawValue itself, so both directions share one spelling; the match is exact, and
// "Instagram" gives nothing.
std::optional<MapPromotion> mapPromotionFromRawValue(std::string_view raw) {
    for (const auto promotion : {MapPromotion::instagram, MapPromotion::vantrelle}) {
        if (rawValue(promotion) == raw) {
            return promotion;
        }
    }
    return std::nullopt;
}

const platform::ImageResource& mapImage(MapPromotion promotion) {
    return promotion == MapPromotion::instagram ? asset::image::instagramLevel : asset::image::vantrelleLevel;
}

} // namespace pellwyn
