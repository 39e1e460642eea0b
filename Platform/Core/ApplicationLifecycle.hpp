// Posts the application-state notifications in the order the platform posts them, as the program's window
// comes up, is minimised, comes back and closes.
#pragma once

#include "Platform/Core/NotificationCenter.hpp"

#include <memory>

namespace platform {

class ApplicationLifecycle {
public:
    enum class Phase { notRunning, active, background, terminated };

    explicit ApplicationLifecycle(std::shared_ptr<NotificationCenter> center) : center_(std::move(center)) {}

    Phase phase() const { return phase_; }

    // The launch is done: did become active.
    void didFinishLaunching();
    // Will resign active, did enter background. Nothing unless active.
    void enterBackground();
    // Will enter foreground, did become active. Nothing unless in the background.
    void enterForeground();
    // From the front the application first goes to the background; then will terminate, once.
    void terminate();

private:
    void post(const char* name);

    std::shared_ptr<NotificationCenter> center_;
    Phase phase_ = Phase::notRunning;
};

} // namespace platform
