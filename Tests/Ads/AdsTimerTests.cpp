/*
 * Drives AdsTimer on a manual run loop, so time moves when a test calls advance and each deadline
 * can be checked to the second. The cooldown and its count come first, then the loading timer,
 * then what destroying the timer object does to both.
 */
#include "Ads/AdsTimer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace pellwyn {
namespace {

TEST(AdsTimer, ASecondCooldownWithinTheIntervalChangesNothing) {
    auto loop = platform::RunLoop::makeManual();
    AdsTimer timer(loop);
    timer.startCooldown(60);
    loop->advance(30);
    timer.startCooldown(60);
    EXPECT_TRUE(timer.onCooldown());
    EXPECT_EQ(timer.cooldowns(), 1);

    // Only the first cooldown runs: it ends 60 seconds after it started, not after the second call.
    loop->advance(30);
    EXPECT_FALSE(timer.onCooldown());
    EXPECT_FALSE(loop->nextDeadline().has_value());
}

TEST(AdsTimer, TheCountOutlivesTheCooldownUntilReset) {
    auto loop = platform::RunLoop::makeManual();
    AdsTimer timer(loop);
    timer.startCooldown(10);
    loop->advance(10);
    EXPECT_FALSE(timer.onCooldown());
    EXPECT_EQ(timer.cooldowns(), 1);
    timer.startCooldown(10);
    EXPECT_EQ(timer.cooldowns(), 2);

    timer.resetCooldown();
    EXPECT_FALSE(timer.onCooldown());
    EXPECT_EQ(timer.cooldowns(), 0);
    EXPECT_FALSE(timer.hasCooldownTimer());
    // A reset cooldown does not fire later on.
    timer.startCooldown(100);
    // The cooldown that was reset at 10 s had been due at 20 s, which is where this advance stops.
    // Had its timer survived the reset, it would have ended the new cooldown, which runs until 110
    // s.
    loop->advance(10);
    EXPECT_TRUE(timer.onCooldown());
}

TEST(AdsTimer, LoadingTimerFiresOnceAtItsTimeAndANewOneReplacesIt) {
    auto loop = platform::RunLoop::makeManual();
    AdsTimer timer(loop);
    std::vector<std::pair<char, double>> fired;
    timer.startLoadingTimer(15, [&] { fired.emplace_back('a', loop->now()); });
    loop->advance(100);
    EXPECT_EQ(fired, (std::vector<std::pair<char, double>>{{'a', 15}}));
    EXPECT_FALSE(timer.isLoading());

    timer.startLoadingTimer(15, [&] { fired.emplace_back('b', loop->now()); });
    loop->advance(5);
    timer.startLoadingTimer(15, [&] { fired.emplace_back('c', loop->now()); });
    loop->advance(100);
    // b is started at 100 s and replaced at 105 s, before it is due at 115 s, so c fires instead,
    // at 105 + 15 = 120. now() inside a callback reads the due time, not the 205 s where the
    // advance ends.
    EXPECT_EQ(fired, (std::vector<std::pair<char, double>>{{'a', 15}, {'c', 120}}));
}

TEST(AdsTimer, TimersDieWithTheirOwner) {
    auto loop = platform::RunLoop::makeManual();
    int fired = 0;
    {
        AdsTimer timer(loop);
        timer.startLoadingTimer(1, [&] { ++fired; });
        timer.startCooldown(1);
    }
    loop->advance(5);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(loop->nextDeadline().has_value());
}

} // namespace
} // namespace pellwyn
