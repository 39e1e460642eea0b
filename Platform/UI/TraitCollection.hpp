// The appearance views are shown in (light or dark); colours that depend on it are resolved again when it
// changes.
#pragma once

namespace ui {

enum class UserInterfaceStyle { light, dark };

struct TraitCollection {
    UserInterfaceStyle userInterfaceStyle = UserInterfaceStyle::light;

    bool operator==(const TraitCollection&) const = default;
};

} // namespace ui
