// Hears that the designer left the board builder.
#pragma once

namespace pellwyn {

class BoardBuildScene;

class BoardBuildSceneDelegate {
public:
    virtual ~BoardBuildSceneDelegate() = default;
    virtual void boardBuildSceneDidFinish(BoardBuildScene& scene) = 0;
};

} // namespace pellwyn
