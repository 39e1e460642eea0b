#include "Ads/AdsTimer.hpp"

#include <utility>

namespace pellwyn {

AdsTimer::AdsTimer(std::shared_ptr<platform::RunLoop> loop) : loop_(std::move(loop)) {}

std::shared_ptr<platform::RunLoop> AdsTimer::loop() const {
    return loop_ ? loop_ : platform::RunLoop::main();
}

void AdsTimer::startLoadingTimer(double interval, std::function<void()> action) {
    stopLoadingTimer();
    auto loop = this->loop();
    if (!loop) {
        return;
    }
    loadingTimer_ = loop->schedule(interval, std::move(action));
}

void AdsTimer::stopLoadingTimer() {
    // Moved out first: cancelling destroys the action, which may reach back into this object.
    auto timer = std::exchange(loadingTimer_, std::nullopt);
    if (timer) {
        timer->cancel();
    }
}

void AdsTimer::startCooldown(double interval) {
    if (onCooldown_) {
        return;
    }
    ++cooldowns_;
    onCooldown_ = true;
    auto loop = this->loop();
    if (!loop) {
        return;
    }
    cooldownTimer_ = loop->schedule(interval, [this] {
        onCooldown_ = false;
        cooldownTimer_.reset();
    });
}

void AdsTimer::resetCooldown() {
    auto timer = std::exchange(cooldownTimer_, std::nullopt);
    if (timer) {
        timer->cancel();
    }
    onCooldown_ = false;
    cooldowns_ = 0;
}

} // namespace pellwyn
