/*
 * Posts delayed work to a run loop, either the one the caller names or the main one, which is
 * looked up at the time of the call.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/DispatchExtensions.hpp"

#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

namespace pellwyn {

void asyncAfterDelay(platform::RunLoop& queue, double delay, std::function<void()> work) {
    queue.postAfter(delay, std::move(work));
}

void mainAsyncAfter(double delay, std::function<void()> work) {
    const auto main = platform::RunLoop::main();
    if (!main) {
        softAssertionFailure("no main run loop", "delayed work dropped");
        return;
    }
    asyncAfterDelay(*main, delay, std::move(work));
}

} // namespace pellwyn
