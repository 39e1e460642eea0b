/*
 * Repeats move and settle until the clock has gained the given seconds; move must really advance
 * the loop's clock, or this never returns.
 */
#include "Tests/Support/Platform/SteppedClock.hpp"

#include <algorithm>

namespace platform::testing {

void advanceInSteps(const RunLoop& loop, double seconds, const std::function<void(double step)>& move,
                    const std::function<void()>& settle, double longestStep) {
    const double end = loop.now() + seconds;
    int stillSteps = 0;
    settle();
    do {
        double step = std::min(longestStep, end - loop.now());
        // With a longest step of 0.1 and a timer due in 0.03, the step is 0.03; an overdue timer
        // gives 0.
        if (const auto next = loop.nextDeadline(); next && *next < loop.now() + step) {
            step = std::max(0.0, *next - loop.now());
        }
        // Timers that keep falling due at once must not hold the clock.
        stillSteps = step > 0 ? 0 : stillSteps + 1;
        if (stillSteps > 100) {
            step = std::min(longestStep, end - loop.now());
        }
        move(step);
        settle();
    } while (loop.now() < end);
}

} // namespace platform::testing
