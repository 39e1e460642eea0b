/*
 * Redirects std::cout into a string to check that tracking prints the event's description in debug
 * builds and nothing in others.
 */
#include "Utils/Analytics/Core/Sources/TraceAnalytics.hpp"

#include "Utils/UtilsCore/Sources/Environment.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace pellwyn {
namespace {

TEST(TraceAnalyticsTests, LogsEveryEventInDebugBuilds) {
    std::ostringstream captured;
    auto* previous = std::cout.rdbuf(captured.rdbuf());
    TraceAnalytics trace;
    trace.track(AnalyticsEvent::plain("Level Solved", {{"Level", "7"}}));
    // The original buffer must be back before `captured` is destroyed, or later output would go
    // through a dangling pointer.
    std::cout.rdbuf(previous);
    if (Environment::isDebug()) {
        EXPECT_NE(
            captured.str().find(
                R"(Analytics tracked event: plain(name: "Level Solved", params: ["Level": "7"], unique: false))"),
            std::string::npos)
            << captured.str();
    } else {
        EXPECT_EQ(captured.str(), "");
    }
}

} // namespace
} // namespace pellwyn
