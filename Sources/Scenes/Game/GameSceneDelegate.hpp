// Hears how a level ended: finished (after the win popup, or skipped) with its new state, or closed.
#pragma once

#include "Sources/Services/Levels/Level.hpp"

namespace pellwyn {

class GameScene;

class GameSceneDelegate {
public:
    virtual ~GameSceneDelegate() = default;
    // The level carries its new state: solved, skipped, or still solved after a skip.
    virtual void gameSceneDidFinish(GameScene& scene, const Level& level) = 0;
    // The level as it was.
    virtual void gameSceneDidClose(GameScene& scene, const Level& level) = 0;
};

} // namespace pellwyn
