// Hears which row of the settings list the player tapped.
#pragma once

#include "Sources/Scenes/Settings/SettingsCell.hpp"

namespace pellwyn {

class SettingsViewController;

class SettingsViewControllerDelegate {
public:
    virtual ~SettingsViewControllerDelegate() = default;
    virtual void settingsViewControllerDidSelect(SettingsViewController& controller,
                                                 const SettingsCell& cell) = 0;
};

} // namespace pellwyn
