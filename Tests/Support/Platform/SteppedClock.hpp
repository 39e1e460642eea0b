// Moves a manual clock on in steps: never past a timer that falls due on the way and never more than a
// longest step at once, settling after every step (a worker thread's reports reach the main queue at the
// time they were made; frames come as often as an animation needs them).
#pragma once

#include "Platform/Core/RunLoop.hpp"

#include <functional>
#include <limits>

namespace platform::testing {

// `move` moves the clock by the step it is given (and runs what that makes due); `settle` runs before the
// first step and after each.
void advanceInSteps(const RunLoop& loop, double seconds, const std::function<void(double step)>& move,
                    const std::function<void()>& settle,
                    double longestStep = std::numeric_limits<double>::infinity());

} // namespace platform::testing
