// Where the reachability monitor learns whether the machine has a way out to the internet.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace sdk {

class RouteTable {
public:
    virtual ~RouteTable() = default;
    // Whether some default route is up; nothing when the table cannot be read.
    virtual std::optional<bool> hasDefaultRoute() const = 0;
};

// The kernel's routing tables as Linux shows them under /proc/net.
class ProcRouteTable final : public RouteTable {
public:
    explicit ProcRouteTable(std::filesystem::path ipv4 = "/proc/net/route",
                            std::filesystem::path ipv6 = "/proc/net/ipv6_route");
    std::optional<bool> hasDefaultRoute() const override;

    // The parsers, on the text of each file.
    static bool ipv4HasDefaultRoute(std::string_view table);
    static bool ipv6HasDefaultRoute(std::string_view table);

private:
    std::filesystem::path ipv4_;
    std::filesystem::path ipv6_;
};

// A table that answers what it is told; for tests and for machines without /proc.
class FixedRouteTable final : public RouteTable {
public:
    explicit FixedRouteTable(std::optional<bool> answer = true) : answer(answer) {}
    std::optional<bool> hasDefaultRoute() const override { return answer; }
    std::optional<bool> answer;
};

} // namespace sdk
