/*
 * Tracks the application's phase and posts the matching notifications; a call that does not fit
 * the current phase does nothing.
 */
#include "Platform/Core/ApplicationLifecycle.hpp"

namespace platform {

void ApplicationLifecycle::post(const char* name) {
    if (center_) {
        center_->post(name);
    }
}

void ApplicationLifecycle::didFinishLaunching() {
    if (phase_ != Phase::notRunning) {
        return;
    }
    phase_ = Phase::active;
    post(AppNotification::didBecomeActive);
}

void ApplicationLifecycle::enterBackground() {
    if (phase_ != Phase::active) {
        return;
    }
    // Set before posting, so an observer reading phase() sees the new phase and a nested call
    // returns early.
    phase_ = Phase::background;
    post(AppNotification::willResignActive);
    post(AppNotification::didEnterBackground);
}

void ApplicationLifecycle::enterForeground() {
    if (phase_ != Phase::background) {
        return;
    }
    phase_ = Phase::active;
    post(AppNotification::willEnterForeground);
    post(AppNotification::didBecomeActive);
}

void ApplicationLifecycle::terminate() {
    if (phase_ == Phase::terminated) {
        return;
    }
    // Posts only when active; from notRunning or background, willTerminate is the sole
    // notification.
    enterBackground();
    phase_ = Phase::terminated;
    post(AppNotification::willTerminate);
}

} // namespace platform
