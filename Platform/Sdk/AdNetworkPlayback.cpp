#include "Platform/Sdk/AdNetworkPlayback.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sdk {

std::shared_ptr<AdNetworkPlayback> AdNetworkPlayback::make(Ad ad, std::shared_ptr<platform::RunLoop> loop) {
    return std::shared_ptr<AdNetworkPlayback>(new AdNetworkPlayback(std::move(ad), std::move(loop)));
}

AdNetworkPlayback::AdNetworkPlayback(Ad ad, std::shared_ptr<platform::RunLoop> loop)
    : ad_(std::move(ad)), loop_(std::move(loop)) {}

double AdNetworkPlayback::remaining() const {
    if (ending_) {
        return 0;
    }
    if (!startTime_) {
        return ad_.length;
    }
    return std::max(0.0, ad_.length - (loop_->now() - *startTime_));
}

int AdNetworkPlayback::secondsLeft() const {
    // A hair of clock noise must not show one more second than is left.
    return static_cast<int>(std::ceil(remaining() - 1e-9));
}

void AdNetworkPlayback::start() {
    if (startTime_ || ending_) {
        return;
    }
    startTime_ = loop_->now();
    scheduleTick();
    if (auto handler = onStart) {
        handler();
    }
}

void AdNetworkPlayback::scheduleTick() {
    const double left = remaining();
    // Tick on whole seconds left, so the countdown reads 15, 14, ... and ends exactly on time.
    const double untilNext = left - std::floor(left - 1e-9);
    tickTimer_ = loop_->schedule(std::min(left, untilNext), [weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->tick();
        }
    });
}

void AdNetworkPlayback::tick() {
    if (ending_) {
        return;
    }
    if (remaining() <= 1e-9) {
        end(Ending::finished);
        return;
    }
    if (onTick) {
        onTick();
    }
    scheduleTick();
}

void AdNetworkPlayback::close() {
    if (!ending_) {
        end(Ending::closed);
    }
}

void AdNetworkPlayback::click() {
    if (!ending_ && onClick) {
        onClick();
    }
}

void AdNetworkPlayback::end(Ending ending) {
    // The handlers may let go of the last owner.
    auto keepAlive = shared_from_this();
    ending_ = ending;
    tickTimer_.cancel();
    if (onTick) {
        onTick();
    }
    if (auto handler = onEnd) {
        handler(ending);
    }
}

} // namespace sdk
