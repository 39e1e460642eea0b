// The colours of the board builder's screens.
#pragma once

#include "Platform/Geometry/Color.hpp"

namespace pellwyn::boardBuildPalette {

// The pale blue ground behind the builder's controls and screens, also the selected cell's border.
inline ui::Color ground() {
    return ui::Color::rgb255(150, 198, 208);
}

} // namespace pellwyn::boardBuildPalette
