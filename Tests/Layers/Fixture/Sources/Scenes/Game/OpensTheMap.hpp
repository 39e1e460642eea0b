// A game screen reaching up to the map that pushes it.
#pragma once

#include "Sources/Common/ScreenServices.hpp"
#include "Sources/Scenes/Map/MapScene.hpp"
