/*
 * Keeps three independent timers on one run loop. Starting a loading or presentation timer
 * replaces the one running, whereas a cooldown that is running keeps its original end.
 */
#include "Ads/AdsTimer.hpp"

#include <utility>

namespace pellwyn {

AdsTimer::AdsTimer(std::shared_ptr<platform::RunLoop> loop) : loop_(std::move(loop)) {}

void AdsTimer::start(std::optional<platform::TimerHandle>& timer, double interval,
                     std::function<void()> action) {
    // Comes before the loop check, so the old handle is cleared even when no new timer can follow.
    stop(timer);
    if (!loop_) {
        return;
    }
    timer = loop_->schedule(interval, std::move(action));
}

void AdsTimer::stop(std::optional<platform::TimerHandle>& timer) {
    // Moved out first: cancelling destroys the action, which may reach back into this object.
    auto running = std::exchange(timer, std::nullopt);
    if (running) {
        running->cancel();
    }
}

void AdsTimer::startLoadingTimer(double interval, std::function<void()> action) {
    start(loadingTimer_, interval, std::move(action));
}

void AdsTimer::stopLoadingTimer() {
    stop(loadingTimer_);
}

void AdsTimer::startPresentationTimer(double interval, std::function<void()> action) {
    start(presentationTimer_, interval, std::move(action));
}

void AdsTimer::stopPresentationTimer() {
    stop(presentationTimer_);
}

void AdsTimer::startCooldown(double interval) {
    if (onCooldown_) {
        return;
    }
    ++cooldowns_;
    onCooldown_ = true;
    if (!loop_) {
        return;
    }
    // Only the flag and the handle are cleared: after two cooldowns have run out the count is
    // still 2.
    cooldownTimer_ = loop_->schedule(interval, [this] {
        onCooldown_ = false;
        cooldownTimer_.reset();
    });
}

void AdsTimer::resetCooldown() {
    // The pending timer must go first, or it could cut short a cooldown started after this reset.
    stop(cooldownTimer_);
    onCooldown_ = false;
    cooldowns_ = 0;
}

} // namespace pellwyn
