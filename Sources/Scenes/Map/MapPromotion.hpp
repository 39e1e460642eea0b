// The two promotion points of the map: the maker's page on the social network and the maker's other app.
#pragma once

#include "Platform/Core/BundleResource.hpp"

#include <optional>
#include <string_view>

namespace pellwyn {

enum class MapPromotion { instagram, vantrelle };

// "instagram", "vantrelle": what the promotion tap reports.
std::string_view rawValue(MapPromotion promotion);
std::optional<MapPromotion> mapPromotionFromRawValue(std::string_view raw);
// The picture of its point on the map.
const platform::ImageResource& mapImage(MapPromotion promotion);

} // namespace pellwyn
