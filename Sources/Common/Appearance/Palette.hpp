// The colours the screens share, each named once: `palette::ground()`, `palette::ink()`...
#pragma once

#include "Platform/Geometry/Color.hpp"

namespace pellwyn::palette {

// The pale blue ground of the map, the full-screen popups, the banner host, the consent screen, the board
// builder and the first levels.
inline ui::Color ground() {
    return ui::Color::rgb255(150, 198, 208);
}

// The dark blue ink of the bars' items, the popups' texts, the hints badge and the map's numbers.
inline ui::Color ink() {
    return ui::Color::rgb255(0, 12, 36);
}

// The deep teal of the settings title and of the settings item's shadow.
inline ui::Color teal() {
    return ui::Color::rgb255(62, 137, 153);
}

// The light turquoise of the settings rows' titles, switches and version text.
inline ui::Color settingsTurquoise() {
    return ui::Color::rgb255(176, 255, 250);
}

} // namespace pellwyn::palette
