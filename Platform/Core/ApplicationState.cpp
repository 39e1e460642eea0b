#include "Platform/Core/ApplicationState.hpp"

#include <utility>

namespace platform {

ApplicationStateMonitor::ApplicationStateMonitor(NotificationCenter& center, ApplicationState initial)
    : state_(initial) {
    const std::pair<const char*, ApplicationState> transitions[] = {
        {AppNotification::didBecomeActive, ApplicationState::active},
        {AppNotification::willResignActive, ApplicationState::inactive},
        {AppNotification::didEnterBackground, ApplicationState::background},
        // Coming back, the application is not active until it says so.
        {AppNotification::willEnterForeground, ApplicationState::inactive},
    };
    for (const auto& [name, state] : transitions) {
        // The tokens die with this object, so the handlers may hold it plainly.
        tokens_.push_back(
            center.observe(name, [this, state = state](const Notification&) { state_ = state; }));
    }
}

} // namespace platform
