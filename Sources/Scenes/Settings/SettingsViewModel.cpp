/*
 * Carries a switch flip from the row to the stored settings and makes the version text.
 * toggleSound reports the flip first, then runs applySoundToggle inside the settings service's
 * update; that function works on its own copy and touches no shared state.
 */
#include "Sources/Scenes/Settings/SettingsViewModel.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Utils/UtilsCore/Sources/Synchronized.hpp"

namespace pellwyn {

SettingsViewModel::SettingsViewModel(SettingsServices services) : services_(std::move(services)) {}

void SettingsViewModel::toggleSound(const SettingsCell& cell, bool isOn) {
    if (!cell.isSwitch()) {
        return;
    }
    // Analytics and settings are checked separately, so a missing one does not stop the other.
    if (services_.analytics) {
        services_.analytics->track(AnalyticsEvent::plain(
            "Settings Sound Toggled", {{"Type", cell.analyticsName()}, {"State", isOn ? "On" : "Off"}}));
    }
    const auto& settings = services_.settings;
    if (!settings) {
        return;
    }
    // The change reads the old value and writes a new one, so it runs under the service's lock;
    // otherwise two flips at once could lose one.
    synchronized(settings, [&] {
        settings->update([&](AppSettings& value) { value = applySoundToggle(std::move(value), cell, isOn); });
    });
}

AppSettings SettingsViewModel::applySoundToggle(AppSettings settings, const SettingsCell& cell, bool isOn) {
    if (const auto type = cell.soundType()) {
        if (isOn) {
            settings.sounds.insert(*type);
        } else {
            settings.sounds.erase(*type);
        }
    }
    return settings;
}

std::string SettingsViewModel::versionDescription() const {
    // Services without a `target` function fall back to the main bundle. Version "1.4" and build
    // "32" give "1.4 (32)".
    const Target target = services_.target ? services_.target() : Target::main();
    return platform::localized(strings::General::versionDescription,
                               {target.version + " (" + target.build + ")"});
}

} // namespace pellwyn
