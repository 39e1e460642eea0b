// The map pushing a level's game scene in its banner scene: allowed.
#pragma once

#include "Sources/Scenes/Ads/AdsBannerScene.hpp"
#include "Sources/Scenes/Game/GameScene.hpp"
