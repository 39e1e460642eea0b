// One row of the settings list: a sound switch (music, effects, vibration) with its state, or an action
// row. Each kind has its icon, its title and its name in analytics.
#pragma once

#include "Platform/UI/Image.hpp"
#include "Sources/Services/Sound/SoundType.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace pellwyn {

struct SettingsCell {
    struct Music {
        bool enabled = false;
        bool operator==(const Music&) const = default;
    };
    struct Fx {
        bool enabled = false;
        bool operator==(const Fx&) const = default;
    };
    struct Vibration {
        bool enabled = false;
        bool operator==(const Vibration&) const = default;
    };
    struct RateApp {
        bool operator==(const RateApp&) const = default;
    };
    struct Instagram {
        bool operator==(const Instagram&) const = default;
    };
    struct Privacy {
        bool operator==(const Privacy&) const = default;
    };
    struct Eula {
        bool operator==(const Eula&) const = default;
    };
    struct Consent {
        bool operator==(const Consent&) const = default;
    };
    struct Support {
        bool operator==(const Support&) const = default;
    };

    std::variant<Music, Fx, Vibration, RateApp, Instagram, Privacy, Eula, Consent, Support> value;

    bool operator==(const SettingsCell&) const = default;

    // The nine rows in their order: the three switches as the set has them on, then the six actions.
    static std::vector<SettingsCell> cells(const std::set<SoundType>& sounds);

    std::shared_ptr<const ui::Image> icon() const;
    // The localised title.
    std::string title() const;
    // How analytics names the row: "music", "fx", "vibration", "rateApp", "instagram", "privacy", "eula",
    // "consent", "support".
    std::string analyticsName() const;

    // The sound kind a switch row turns on and off; none for an action row.
    std::optional<SoundType> soundType() const;
    // Whether a switch row shows its switch on; none for an action row.
    std::optional<bool> enabled() const;
    bool isSwitch() const { return soundType().has_value(); }
};

} // namespace pellwyn
