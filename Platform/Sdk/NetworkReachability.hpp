// Watches whether the machine can reach the internet and says so on the main run loop when it changes.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/RouteTable.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

class NetworkReachability : public std::enable_shared_from_this<NetworkReachability> {
public:
    static constexpr double defaultPollInterval = 2.0;

    // Changes are looked for every `pollInterval` seconds on `loop` (the main run loop when none is given).
    static std::shared_ptr<NetworkReachability> make(std::shared_ptr<RouteTable> routes,
                                                     std::shared_ptr<platform::RunLoop> loop = nullptr,
                                                     double pollInterval = defaultPollInterval);
    // The machine's own routing tables.
    static std::shared_ptr<NetworkReachability> makeSystem(std::shared_ptr<platform::RunLoop> loop = nullptr);

    NetworkReachability(const NetworkReachability&) = delete;
    NetworkReachability& operator=(const NetworkReachability&) = delete;

    // Asks the routing table now. A table that cannot be read counts as reachable: the program then
    // blames the other side rather than the player's connection.
    bool isReachable() const;

    // Called on the run loop when the state changes while the notifier runs; they should hold their
    // owner weakly.
    std::function<void()> whenReachable;
    std::function<void()> whenUnreachable;

    // Starts looking for changes; why not, when the routing table cannot be read.
    std::optional<std::string> startNotifier();
    void stopNotifier();
    bool isNotifying() const { return poll_.isActive(); }

private:
    NetworkReachability(std::shared_ptr<RouteTable> routes, std::shared_ptr<platform::RunLoop> loop,
                        double pollInterval);
    void schedulePoll();
    void poll();

    std::shared_ptr<RouteTable> routes_;
    std::shared_ptr<platform::RunLoop> loop_;
    double pollInterval_;
    bool last_ = true;
    platform::TimerHandle poll_;
};

} // namespace sdk
