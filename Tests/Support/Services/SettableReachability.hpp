// A network that is up or down as the test says.
#pragma once

#include "Platform/Rx/PublishRelay.hpp"
#include "Sources/Services/Reachability/ReachabilityService.hpp"

namespace pellwyn::testing {

class SettableReachability final : public ReachabilityService {
public:
    explicit SettableReachability(ReachabilityStatus status = ReachabilityStatus::reachable)
        : status_(status) {}

    ReachabilityStatus status() const override { return status_; }
    rx::Observable<ReachabilityStatus> statusChanges() const override { return relay_.asObservable(); }
    // Tells the watchers when the status changes.
    void setStatus(ReachabilityStatus status) {
        if (status != status_) {
            status_ = status;
            relay_.accept(status);
        }
    }

private:
    ReachabilityStatus status_;
    rx::PublishRelay<ReachabilityStatus> relay_;
};

} // namespace pellwyn::testing
