/*
 * Forwards one-shot timers to a run loop that the scheduler shares ownership of.
 */
#include "Utils/UtilsCore/Sources/TimerScheduler.hpp"

#include "Utils/UtilsCore/Sources/FatalError.hpp"

namespace pellwyn {

RunLoopTimerScheduler::RunLoopTimerScheduler(std::shared_ptr<platform::RunLoop> loop)
    : loop_(std::move(loop)) {
    // Tests the member, because the parameter has already been moved from.
    precondition(loop_ != nullptr, "a timer scheduler needs a run loop");
}

platform::TimerHandle RunLoopTimerScheduler::add(double delay, std::function<void()> action) {
    return loop_->schedule(delay, std::move(action));
}

} // namespace pellwyn
