// The app's navigation bar as every bar screen gets it: screen-wide, clear, dark-ink items 20 points in
// from the sides.
#pragma once

#include "Utils/UtilsCore/Sources/NavigationBar.hpp"

#include <memory>

namespace pellwyn {

// Framed to the device's screen; the screen sets the top inset from its safe area.
std::shared_ptr<NavigationBar> makeNavigationBar();

} // namespace pellwyn
