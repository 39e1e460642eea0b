/*
 * Checks how route tables in the text form Linux uses are turned into a yes, no or unknown about a
 * default route, and how a monitor turns that into change callbacks. The parsing tests feed in
 * table text directly or through files. The monitor tests use a table whose answer can be switched
 * by hand and a loop whose time moves only by advance(), so a change is noticed when the next
 * check falls due.
 */
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/NetworkReachability.hpp"
#include "Platform/Sdk/RouteTable.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gtest/gtest.h>

using platform::RunLoop;
using sdk::FixedRouteTable;
using sdk::NetworkReachability;
using sdk::ProcRouteTable;

namespace {

const std::string ipv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A destination and mask of zero match any address, which makes this the default route. The lowest
// flag bit says that the route is up.
const std::string ipv4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const std::string ipv4Subnet = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// Differs from ipv4Default only in its flags, 0002 instead of 0003, so the bit for "up" is clear.
const std::string ipv4DownDefault = "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";

const std::string ipv6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";
// Has the same zero destination and prefix as the real default, so the destination alone must not
// decide the answer.
const std::string ipv6LoopbackReject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
const std::string ipv6Local =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n";

} // namespace

TEST(ProcRouteTable, FindsADefaultRouteThatIsUpAndLeadsSomewhere) {
    struct Case {
        const char* name;
        std::string ipv4;
        std::string ipv6;
        bool ipv4Default;
        bool ipv6Default;
    };
    // The cut-off IPv4 line has a zero destination but ends before its flags and mask, so it must
    // not count as a default route.
    const std::vector<Case> table{
        {"both families", ipv4Header + ipv4Subnet + ipv4Default, ipv6Local + ipv6Default, true, true},
        {"local routes only", ipv4Header + ipv4Subnet, ipv6Local, false, false},
        {"a default route that is down", ipv4Header + ipv4DownDefault, "", false, false},
        {"the kernel's unreachable loopback default", ipv4Header, ipv6LoopbackReject + ipv6Local, false,
         false},
        {"header only, a line cut short", ipv4Header + "eth0\t00000000\n", "0000 00\n", false, false},
        {"empty", "", "", false, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ProcRouteTable::ipv4HasDefaultRoute(row.ipv4), row.ipv4Default);
        EXPECT_EQ(ProcRouteTable::ipv6HasDefaultRoute(row.ipv6), row.ipv6Default);
    }
}

TEST(ProcRouteTable, EitherFamilyIsEnoughAndUnreadableTablesTellNothing) {
    platform::testing::ScratchFolder folder("pellwyn-routes");
    const auto none4 = folder.write("none4", ipv4Header + ipv4Subnet);
    const auto some4 = folder.write("some4", ipv4Header + ipv4Default);
    const auto none6 = folder.write("none6", ipv6LoopbackReject);
    const auto some6 = folder.write("some6", ipv6Default);
    // Never written, so reading it fails.
    const auto missing = folder / "missing";
    EXPECT_EQ(ProcRouteTable(none4, none6).hasDefaultRoute(), false);
    EXPECT_EQ(ProcRouteTable(some4, none6).hasDefaultRoute(), true);
    EXPECT_EQ(ProcRouteTable(none4, some6).hasDefaultRoute(), true);
    EXPECT_EQ(ProcRouteTable(missing, some6).hasDefaultRoute(), true);
    // With neither table readable the answer is unknown, which is kept apart from a plain no.
    EXPECT_EQ(ProcRouteTable(missing, missing).hasDefaultRoute(), std::nullopt);
}

TEST(NetworkReachability, ReportsEachChangeOnceOnTheRunLoopWhileTheNotifierRuns) {
    auto loop = RunLoop::makeManual();
    auto routes = std::make_shared<FixedRouteTable>(true);
    // The table is checked every 2 seconds of loop time.
    auto reachability = NetworkReachability::make(routes, loop, 2.0);
    std::vector<std::string> heard;
    reachability->whenReachable = [&] { heard.push_back("reachable"); };
    reachability->whenUnreachable = [&] { heard.push_back("unreachable"); };
    // An empty result means that the notifier started; otherwise it holds an error.
    ASSERT_EQ(reachability->startNotifier(), std::nullopt);
    EXPECT_TRUE(reachability->isNotifying());
    loop->advance(10.0);
    EXPECT_TRUE(heard.empty()) << "the state at start is no change";

    routes->answer = false;
    // This read must not use up the change: the notifier still has to report it at its next check.
    EXPECT_FALSE(reachability->isReachable()) << "a read asks the table at once";
    loop->advance(2.0);
    // Several more checks see the same false answer, and none of them may report it again.
    loop->advance(10.0);
    routes->answer = true;
    loop->advance(2.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"unreachable", "reachable"}));

    reachability->stopNotifier();
    routes->answer = false;
    loop->advance(10.0);
    EXPECT_EQ(heard.size(), 2u);
}

TEST(NetworkReachability, AnUnreadableTableCannotStartTheNotifierAndCountsAsReachable) {
    auto loop = RunLoop::makeManual();
    auto reachability = NetworkReachability::make(std::make_shared<FixedRouteTable>(std::nullopt), loop);
    // Here a value means failure: with no known state to start from, there is nothing to compare
    // later checks with.
    EXPECT_TRUE(reachability->startNotifier());
    EXPECT_FALSE(reachability->isNotifying());
    EXPECT_TRUE(reachability->isReachable());
}

TEST(NetworkReachability, AHandlerMayLetGoOfTheMonitor) {
    auto loop = RunLoop::makeManual();
    auto routes = std::make_shared<FixedRouteTable>(true);
    auto reachability = NetworkReachability::make(routes, loop, 1.0);
    bool heard = false;
    reachability->whenUnreachable = [&] {
        heard = true;
        // May destroy the monitor together with this handler, so it comes last and nothing
        // captured is used after it.
        reachability.reset();
    };
    reachability->startNotifier();
    routes->answer = false;
    // Spans several 1-second intervals, so it also covers the time after the monitor was released.
    loop->advance(5.0);
    EXPECT_TRUE(heard);
    EXPECT_EQ(reachability, nullptr);
}
