/*
 * The service is read and observed through a real monitor whose route table is a plain settable
 * answer: true, false or empty when it cannot be read. Direct reads ask the monitor each time, so
 * they need neither start() nor the loop. Published changes need both, because the monitor notices
 * a new answer only as the manual loop's clock advances.
 */
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/NetworkReachability.hpp"
#include "Sources/Services/Reachability/SystemReachabilityService.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace pellwyn;

namespace {

struct Fixture {
    Fixture()
        : loop(platform::RunLoop::makeManual()), routes(std::make_shared<sdk::FixedRouteTable>(true)),
          monitor(sdk::NetworkReachability::make(routes, loop, 1.0)),
          service(std::make_shared<SystemReachabilityService>(monitor)) {}

    // Members are built in this order, and each later one is made from those above it, so the
    // order must not change.
    std::shared_ptr<platform::RunLoop> loop;
    std::shared_ptr<sdk::FixedRouteTable> routes;
    std::shared_ptr<sdk::NetworkReachability> monitor;
    std::shared_ptr<SystemReachabilityService> service;
};

} // namespace

TEST(SystemReachabilityService, AsksTheMonitorAtEveryRead) {
    Fixture f;
    EXPECT_FALSE(f.service->isUnreachable());
    f.routes->answer = false;
    EXPECT_EQ(f.service->status(), ReachabilityStatus::unreachable) << "not cached, not started";
    EXPECT_TRUE(f.service->isUnreachable());
    // An empty answer is kept apart from false: a read treats it as not unreachable, although
    // start() refuses it.
    f.routes->answer = std::nullopt;
    EXPECT_FALSE(f.service->isUnreachable()) << "an unreadable table blames the other side";
}

TEST(SystemReachabilityService, WithoutAMonitorEveryReadAnswersReachableAndReportsIt) {
    pellwyn::testing::ScopedErrorTracker tracker;
    auto service = std::make_shared<SystemReachabilityService>(nullptr);
    EXPECT_NO_THROW(service->start());
    EXPECT_FALSE(service->isUnreachable());
    EXPECT_EQ(service->status(), ReachabilityStatus::reachable);
    // Two reports for the two reads, isUnreachable() and status(). The call to start() without a
    // monitor adds none.
    EXPECT_EQ(tracker.domains(), (std::vector<std::string>(2, "[Assertion]: Nil Reachability")));
}

TEST(SystemReachabilityService, PublishesChangesOnlyAndStopsItsMonitorWhenItGoes) {
    Fixture f;
    std::vector<ReachabilityStatus> seen;
    auto subscription =
        f.service->statusChanges().subscribe([&](ReachabilityStatus status) { seen.push_back(status); });
    f.service->start();
    f.loop->advance(3.0);
    EXPECT_TRUE(seen.empty()) << "nothing until the connection changes";

    f.routes->answer = false;
    // Each change gets a second of its own, enough for the monitor to notice it. Flipping the
    // answer there and back between two checks would leave nothing to see.
    f.loop->advance(1.0);
    f.routes->answer = true;
    f.loop->advance(1.0);
    EXPECT_EQ(seen, (std::vector<ReachabilityStatus>{ReachabilityStatus::unreachable,
                                                     ReachabilityStatus::reachable}));

    EXPECT_TRUE(f.monitor->isNotifying());
    subscription.dispose();
    // The fixture still holds the monitor, so it can be asked after the service has gone whether
    // it was stopped.
    f.service.reset();
    EXPECT_FALSE(f.monitor->isNotifying());
}

TEST(SystemReachabilityService, AMonitorThatCannotStartFailsTheStart) {
    Fixture f;
    // The monitor has no first state to start from, and the failure reaches the caller as an
    // exception.
    f.routes->answer = std::nullopt;
    EXPECT_THROW(f.service->start(), std::runtime_error);
}
