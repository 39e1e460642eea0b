// The time animations run on: the main run loop's clock, so a manual clock steps them exactly.
#pragma once

namespace ui {

// Seconds on the main run loop's clock; 0 when no main loop is installed.
double currentMediaTime();

} // namespace ui
