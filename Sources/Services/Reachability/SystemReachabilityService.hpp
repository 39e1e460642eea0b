// Reachability from the network monitor for the general internet route; without a monitor it answers
// reachable and reports the missing monitor.
#pragma once

#include "Platform/Rx/PublishRelay.hpp"
#include "Platform/Sdk/NetworkReachability.hpp"
#include "Sources/Services/Reachability/ReachabilityService.hpp"

#include <functional>
#include <memory>

namespace pellwyn {

class SystemReachabilityService final : public ReachabilityService,
                                        public std::enable_shared_from_this<SystemReachabilityService> {
public:
    // `reachability` is absent when the monitor could not be created.
    explicit SystemReachabilityService(std::shared_ptr<sdk::NetworkReachability> reachability);
    ~SystemReachabilityService() override;
    SystemReachabilityService(const SystemReachabilityService&) = delete;
    SystemReachabilityService& operator=(const SystemReachabilityService&) = delete;

    // Installs the change handler and starts the monitor; throws when the monitor cannot start.
    void start();

    ReachabilityStatus status() const override;
    rx::Observable<ReachabilityStatus> statusChanges() const override { return statusRelay.asObservable(); }

    rx::PublishRelay<ReachabilityStatus> statusRelay;
    const std::shared_ptr<sdk::NetworkReachability> reachability;

private:
    // Made on first use; holds the service weakly.
    const std::function<void()>& onStatusChange();

    std::function<void()> onStatusChange_;
};

} // namespace pellwyn
