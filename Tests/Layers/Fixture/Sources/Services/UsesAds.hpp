// Services over the advertising layer: allowed.
#pragma once

#include "Ads/AdsService.hpp"
#include "BuildSettings.hpp"
#include "Utils/UtilsCore/Sources/Storage.hpp"
