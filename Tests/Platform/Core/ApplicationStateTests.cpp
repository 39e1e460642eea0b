/*
 * Checks that an ApplicationStateMonitor turns the notifications posted on a center into a current
 * state, and that it stops listening once destroyed. The monitor starts out active unless the
 * constructor is given another state.
 */
#include "Platform/Core/ApplicationState.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

TEST(ApplicationStateMonitor, FollowsTheApplicationStateNotifications) {
    auto center = NotificationCenter::make();
    ApplicationStateMonitor monitor(*center);
    EXPECT_TRUE(monitor.isActive());
    // The steps build on each other. The audio interruption is posted while in the background and
    // expects background again, which shows that it leaves the state alone.
    const std::pair<const char*, ApplicationState> steps[] = {
        {AppNotification::willResignActive, ApplicationState::inactive},
        {AppNotification::didEnterBackground, ApplicationState::background},
        {AppNotification::audioInterruption, ApplicationState::background},
        {AppNotification::willEnterForeground, ApplicationState::inactive},
        {AppNotification::didBecomeActive, ApplicationState::active},
    };
    for (const auto& [name, expected] : steps) {
        // The state is read straight after the post, so delivery has to be synchronous.
        center->post(name);
        EXPECT_EQ(monitor.state(), expected) << name;
    }
}

TEST(ApplicationStateMonitor, StopsFollowingWhenItGoes) {
    auto center = NotificationCenter::make();
    {
        ApplicationStateMonitor monitor(*center, ApplicationState::inactive);
        EXPECT_FALSE(monitor.isActive());
    }
    // Posting after the monitor has gone must not reach it (the sanitizers report a write to it).
    center->post(AppNotification::didBecomeActive);
}

} // namespace
} // namespace platform
