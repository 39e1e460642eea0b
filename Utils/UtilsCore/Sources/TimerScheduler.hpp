// Where one-shot timers are added; the run loop is the scheduler the program uses.
#pragma once

#include "Platform/Core/RunLoop.hpp"

#include <functional>
#include <memory>

namespace pellwyn {

class TimerScheduler {
public:
    virtual ~TimerScheduler() = default;
    // Fires the action once on a later turn after the delay; the timer dies with the handle.
    [[nodiscard]] virtual platform::TimerHandle add(double delay, std::function<void()> action) = 0;
};

class RunLoopTimerScheduler final : public TimerScheduler {
public:
    explicit RunLoopTimerScheduler(std::shared_ptr<platform::RunLoop> loop);

    [[nodiscard]] platform::TimerHandle add(double delay, std::function<void()> action) override;

private:
    std::shared_ptr<platform::RunLoop> loop_;
};

} // namespace pellwyn
