#!/bin/sh
# The layer check on a small tree: it must fail, name each include that points up and each folder of code
# that cmake/Layers.cmake places in no layer (with the file to edit), and let the includes that point down
# pass. The map, settings and consent screens sit above the game's screens: the map pushes a level, a level
# never reaches the map.
# Usage: refuses_upward_includes.sh <cmake> <source root>
output=$("$1" -DSOURCE_DIR="$2/Tests/Layers/Fixture" -P "$2/cmake/CheckLayers.cmake" 2>&1)
status=$?
echo "$output"
[ "$status" -ne 0 ] || { echo "the check passed a tree with upward includes"; exit 1; }
for expected in \
    "Ads/KnowsServices.hpp includes Sources/Services/AppWorld.hpp" \
    "Platform/Render/Upward.hpp includes Platform/UI/View.hpp" \
    "Platform/Shiny/Unplaced.hpp: Platform/Shiny is in no layer; give it its place in cmake/Layers.cmake" \
    "Sources/Extras/Unplaced.hpp: Sources/Extras is in no layer; give it its place in cmake/Layers.cmake" \
    "Sources/Scenes/Shop/ShopScene.hpp: Sources/Scenes/Shop is in no layer; give it its place in cmake/Layers.cmake" \
    "Sources/Scenes/Game/OpensTheMap.hpp includes Sources/Scenes/Map/MapScene.hpp" \
    "Tests/Support/Platform/ReachesUp.hpp includes Tests/Support/Screens/Anything.hpp"; do
    echo "$output" | tr -s ' \n' ' ' | grep -qF "$expected" || { echo "not reported: $expected"; exit 1; }
done
for allowed in "Rect.hpp" "AdsConfig.hpp" "UsesAds.hpp" "Fine.hpp" "ScreenServices.hpp" "PushesTheGame.hpp"; do
    if echo "$output" | grep -qF "$allowed"; then
        echo "reported although it points down: $allowed"
        exit 1
    fi
done
