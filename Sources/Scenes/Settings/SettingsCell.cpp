/*
 * Describes the settings rows as a variant and answers questions about them in two ways. Icon,
 * title and analytics name come from a table indexed by the variant's position, while the sound
 * kind and switch state come from testing the held type. A change to the alternatives therefore
 * has to be carried into the table in the same order.
 */
#include "Sources/Scenes/Settings/SettingsCell.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"

#include <array>

namespace pellwyn {

namespace {

struct SettingsCellLook {
    platform::ImageResource icon;
    platform::LocalizedKey title;
    const char* analyticsName;
};

// In the order of the variant's alternatives.
const std::array<SettingsCellLook, 9> settingsCellLooks{{
    {asset::image::settingsMusicIcon, strings::General::music, "music"},
    {asset::image::settingsSoundIcon, strings::General::sounds, "fx"},
    {asset::image::settingsVibrationIcon, strings::General::vibration, "vibration"},
    {asset::image::settingsRateIcon, strings::General::rateApp, "rateApp"},
    {asset::image::settingsInstagramIcon, strings::General::instagram, "instagram"},
    {asset::image::settingsPrivacyIcon, strings::General::privacyPolicy, "privacy"},
    {asset::image::settingsTermsIcon, strings::General::termsOfUse, "eula"},
    {asset::image::settingsOptoutIcon, strings::General::dataSharingConsent, "consent"},
    {asset::image::settingsContactIcon, strings::General::support, "support"},
}};

// Guards the count only: swapping two alternatives still compiles but gives each the other's icon,
// title and analytics name.
static_assert(std::variant_size_v<decltype(SettingsCell::value)> == 9);

} // namespace

// The order here is that of the returned rows and does not depend on the variant's. With only
// music in the set, Music is on and Fx and Vibration are off.
std::vector<SettingsCell> SettingsCell::cells(const std::set<SoundType>& sounds) {
    return {
        {Music{sounds.contains(SoundType::music)}},
        {Fx{sounds.contains(SoundType::fx)}},
        {Vibration{sounds.contains(SoundType::vibration)}},
        {RateApp{}},
        {Instagram{}},
        {Privacy{}},
        {Eula{}},
        {Consent{}},
        {Support{}},
    };
}

std::shared_ptr<const ui::Image> SettingsCell::icon() const {
    return ui::Image::named(settingsCellLooks[value.index()].icon);
}

std::string SettingsCell::title() const {
    return platform::localized(settingsCellLooks[value.index()].title);
}

// Taken from fixed text and not from the localised title, so the name is the same in every
// language.
std::string SettingsCell::analyticsName() const {
    return settingsCellLooks[value.index()].analyticsName;
}

// isSwitch() rests on this result, so a new kind of switch needs a branch here to count as one.
std::optional<SoundType> SettingsCell::soundType() const {
    if (std::holds_alternative<Music>(value)) {
        return SoundType::music;
    }
    if (std::holds_alternative<Fx>(value)) {
        return SoundType::fx;
    }
    if (std::holds_alternative<Vibration>(value)) {
        return SoundType::vibration;
    }
    return std::nullopt;
}

// A switch that is off gives an optional holding false, which differs from the empty one of an
// action row; test has_value() before reading the state.
std::optional<bool> SettingsCell::enabled() const {
    if (const auto* music = std::get_if<Music>(&value)) {
        return music->enabled;
    }
    if (const auto* fx = std::get_if<Fx>(&value)) {
        return fx->enabled;
    }
    if (const auto* vibration = std::get_if<Vibration>(&value)) {
        return vibration->enabled;
    }
    return std::nullopt;
}

} // namespace pellwyn
