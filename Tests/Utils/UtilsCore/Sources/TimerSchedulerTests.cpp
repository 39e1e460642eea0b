/*
 * Drives the timer scheduler with a run loop advanced by hand, so due times are checked without
 * real waiting.
 */
#include "Utils/UtilsCore/Sources/TimerScheduler.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

TEST(TimerSchedulerTests, RunLoopFiresTheTimerAfterItsDelayUnlessTheHandleDied) {
    auto loop = platform::RunLoop::makeManual();
    RunLoopTimerScheduler scheduler(loop);
    int fired = 0;
    auto kept = scheduler.add(2, [&] { fired += 1; });
    {
        auto dropped = scheduler.add(1, [&] { fired += 10; });
    }
    // The dropped timer was due at 1, so a surviving one would already have added 10 here.
    loop->advance(1.5);
    EXPECT_EQ(fired, 0);
    loop->advance(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(kept.isActive());
}

} // namespace
} // namespace pellwyn
