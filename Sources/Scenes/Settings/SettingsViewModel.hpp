// What the settings list changes and shows besides its rows: a flipped sound switch goes into the app
// settings, and the footer's version text.
#pragma once

#include "Sources/Scenes/Settings/SettingsCell.hpp"
#include "Sources/Scenes/Settings/SettingsServices.hpp"
#include "Sources/Services/Settings/AppSettings.hpp"

#include <string>

namespace pellwyn {

class SettingsViewModel {
public:
    explicit SettingsViewModel(SettingsServices services);

    const SettingsServices& services() const { return services_; }

    // The player flipped a switch row: "Settings Sound Toggled" with its "Type" and "State", then the
    // sound kind goes on or off in the stored settings. An action row changes nothing.
    void toggleSound(const SettingsCell& cell, bool isOn);
    // The settings with the row's sound kind on or off; unchanged for an action row.
    static AppSettings applySoundToggle(AppSettings settings, const SettingsCell& cell, bool isOn);
    // "version.description" filled with "<version> (<build>)".
    std::string versionDescription() const;

private:
    SettingsServices services_;
};

} // namespace pellwyn
