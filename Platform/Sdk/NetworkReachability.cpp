/*
 * Polls a route table on a run loop and calls a handler when the answer flips. startNotifier takes
 * a first reading as the baseline in last_ and arms a timer; each poll arms the next one, reads
 * again and calls whenReachable or whenUnreachable only on a difference. stopNotifier cancels the
 * pending timer, which ends the chain.
 */
#include "Platform/Sdk/NetworkReachability.hpp"

#include "Platform/Core/Diagnostics.hpp"

namespace sdk {

std::shared_ptr<NetworkReachability> NetworkReachability::make(std::shared_ptr<RouteTable> routes,
                                                               std::shared_ptr<platform::RunLoop> loop,
                                                               double pollInterval) {
    if (!loop) {
        loop = platform::RunLoop::main();
    }
    if (!loop) {
        platform::Diagnostics::report("reachability without a run loop", "changes are never noticed");
        loop = platform::RunLoop::makeManual();
    }
    if (!routes) {
        routes = std::make_shared<FixedRouteTable>(std::nullopt);
    }
    // The constructor is private, so std::make_shared could not reach it. An interval of zero,
    // below zero or NaN becomes 1 second, not the 2 second default.
    return std::shared_ptr<NetworkReachability>(
        new NetworkReachability(std::move(routes), std::move(loop), pollInterval > 0 ? pollInterval : 1.0));
}

std::shared_ptr<NetworkReachability>
NetworkReachability::makeSystem(std::shared_ptr<platform::RunLoop> loop) {
    return make(std::make_shared<ProcRouteTable>(), std::move(loop));
}

NetworkReachability::NetworkReachability(std::shared_ptr<RouteTable> routes,
                                         std::shared_ptr<platform::RunLoop> loop, double pollInterval)
    : routes_(std::move(routes)), loop_(std::move(loop)), pollInterval_(pollInterval) {}

bool NetworkReachability::isReachable() const {
    return routes_->hasDefaultRoute().value_or(true);
}

std::optional<std::string> NetworkReachability::startNotifier() {
    // Read directly, because isReachable would turn an unreadable table into true and hide the
    // failure.
    const auto now = routes_->hasDefaultRoute();
    if (!now) {
        return std::string("cannot read the routing table");
    }
    last_ = *now;
    schedulePoll();
    return std::nullopt;
}

void NetworkReachability::stopNotifier() {
    poll_.cancel();
}

void NetworkReachability::schedulePoll() {
    // The handle belongs to this object, so the timer dies with it.
    poll_ = loop_->schedule(pollInterval_, [this] { poll(); });
}

void NetworkReachability::poll() {
    // Keep this object alive through handlers that may drop the last reference to it.
    auto self = shared_from_this();
    // Armed before the handler runs, so a handler that calls stopNotifier cancels this timer;
    // arming it afterwards would undo the stop.
    schedulePoll();
    const bool now = isReachable();
    if (now == last_) {
        return;
    }
    last_ = now;
    const auto& handler = now ? whenReachable : whenUnreachable;
    if (handler) {
        // A handler may replace or clear its own std::function while running; the copy keeps its
        // captures alive until it returns.
        auto copy = handler;
        copy();
    }
}

} // namespace sdk
