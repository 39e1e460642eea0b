// The advertising layer knowing the game's services.
#pragma once

#include "Ads/AdsConfig.hpp"
#include "Sources/Services/AppWorld.hpp"
