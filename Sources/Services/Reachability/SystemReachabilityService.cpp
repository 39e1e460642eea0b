/*
 * Bridges the network monitor's two callbacks to a relay of status values. Both callbacks share
 * one handler, which asks the monitor for its state again and publishes the answer.
 */
#include "Sources/Services/Reachability/SystemReachabilityService.hpp"

#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <stdexcept>

namespace pellwyn {

SystemReachabilityService::SystemReachabilityService(std::shared_ptr<sdk::NetworkReachability> reachability)
    : reachability(std::move(reachability)) {}

SystemReachabilityService::~SystemReachabilityService() {
    if (reachability) {
        reachability->stopNotifier();
    }
}

const std::function<void()>& SystemReachabilityService::onStatusChange() {
    // Not built in the constructor, because weak_from_this is still empty there; the first call
    // must come once a shared_ptr owns the service.
    if (!onStatusChange_) {
        std::weak_ptr<SystemReachabilityService> weakSelf = weak_from_this();
        onStatusChange_ = [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->statusRelay.accept(self->status());
            }
        };
    }
    return onStatusChange_;
}

void SystemReachabilityService::start() {
    if (!reachability) {
        return;
    }
    // The handlers go in before the monitor starts, so an early change finds them in place.
    reachability->whenReachable = onStatusChange();
    reachability->whenUnreachable = onStatusChange();
    if (auto error = reachability->startNotifier()) {
        throw std::runtime_error(*error);
    }
}

ReachabilityStatus SystemReachabilityService::status() const {
    if (!reachability) {
        softAssertionFailure("nil reachability");
        // Answering reachable keeps isUnreachable false when there is no monitor.
        return ReachabilityStatus::reachable;
    }
    return reachability->isReachable() ? ReachabilityStatus::reachable : ReachabilityStatus::unreachable;
}

} // namespace pellwyn
