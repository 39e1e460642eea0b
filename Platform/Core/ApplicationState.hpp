// Whether the application is in front and taking events, as the application-state notifications tell.
#pragma once

#include "Platform/Core/NotificationCenter.hpp"

#include <vector>

namespace platform {

enum class ApplicationState { active, inactive, background };

// Follows didBecomeActive, willResignActive, didEnterBackground and willEnterForeground as posted on a
// notification centre. Stops following when it goes.
class ApplicationStateMonitor {
public:
    explicit ApplicationStateMonitor(NotificationCenter& center,
                                     ApplicationState initial = ApplicationState::active);
    ApplicationStateMonitor(const ApplicationStateMonitor&) = delete;
    ApplicationStateMonitor& operator=(const ApplicationStateMonitor&) = delete;

    ApplicationState state() const { return state_; }
    bool isActive() const { return state_ == ApplicationState::active; }

private:
    ApplicationState state_;
    std::vector<ObserverToken> tokens_;
};

} // namespace platform
