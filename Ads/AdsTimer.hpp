// One provider's timers on the main run loop: the loading timeout of its current request, the wait for an
// ad the network agreed to show to come on screen, and the interstitial cooldown with the count of
// cooldowns since the last reset.
#pragma once

#include "Platform/Core/RunLoop.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace pellwyn {

class AdsTimer {
public:
    // Seconds an ad the network agreed to show may take to come on screen before its request gives up.
    static constexpr double presentationTimeout = 10;

    // Timers go on `loop`; without one none is started (a cooldown is still counted, and never ends).
    explicit AdsTimer(std::shared_ptr<platform::RunLoop> loop);
    AdsTimer(const AdsTimer&) = delete;
    AdsTimer& operator=(const AdsTimer&) = delete;

    bool onCooldown() const { return onCooldown_; }
    int cooldowns() const { return cooldowns_; }
    // A loading timer is set and has not fired yet.
    bool isLoading() const { return loadingTimer_ && loadingTimer_->isActive(); }
    bool hasCooldownTimer() const { return cooldownTimer_ && cooldownTimer_->isActive(); }

    // Runs `action` once after `interval` seconds. A loading timer belongs to one request, so the one
    // still pending from an earlier request is stopped: its timeout must never end this request.
    void startLoadingTimer(double interval, std::function<void()> action);
    void stopLoadingTimer();

    // Runs `action` once after `interval` seconds unless stopped first: the ad did not come on screen.
    void startPresentationTimer(double interval, std::function<void()> action);
    void stopPresentationTimer();
    bool isAwaitingPresentation() const { return presentationTimer_ && presentationTimer_->isActive(); }

    // Does nothing while a cooldown runs; otherwise counts one more and cools for `interval` seconds.
    void startCooldown(double interval);
    // Stops the running cooldown and clears the count.
    void resetCooldown();

private:
    void start(std::optional<platform::TimerHandle>& timer, double interval, std::function<void()> action);
    static void stop(std::optional<platform::TimerHandle>& timer);

    bool onCooldown_ = false;
    int cooldowns_ = 0;
    // Both handles cancel their timer when they go, so the actions may hold this object plainly.
    std::optional<platform::TimerHandle> loadingTimer_;
    std::optional<platform::TimerHandle> presentationTimer_;
    std::optional<platform::TimerHandle> cooldownTimer_;
    std::shared_ptr<platform::RunLoop> loop_;
};

} // namespace pellwyn
