// Hears that the player wants to leave the settings screen; the owner closes it.
#pragma once

namespace pellwyn {

class SettingsScene;

class SettingsSceneDelegate {
public:
    virtual ~SettingsSceneDelegate() = default;
    virtual void settingsSceneDidCancel(SettingsScene& scene) = 0;
};

} // namespace pellwyn
