/*
 * Checks how a tracked event reaches two recording services, each in its own form, and in what
 * order the drains are arranged. Fixture joins both recorders through makeAnalytics, so a test
 * tracks on the analytics object and reads what each recorder kept. Nothing arrives until
 * setEnabled(true) is called, so a test that expects events must do that first.
 */
#include "Platform/Sdk/RecordingAnalyticsSdk.hpp"
#include "Platform/Sdk/RecordingSocialSdk.hpp"
#include "Sources/Services/AnalyticsFactory.hpp"
#include "Sources/Services/AttributionAnalyticsDrain.hpp"
#include "Sources/Services/CloudAnalyticsDrain.hpp"
#include "Sources/Services/SocialAnalyticsDrain.hpp"
#include "Utils/Analytics/Core/Sources/TraceAnalytics.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace pellwyn;
using CloudEvent = sdk::RecordingAnalyticsSdk::Event;
using CloudError = sdk::RecordingAnalyticsSdk::Error;
using AppEvent = sdk::RecordingSocialSdk::AppEvent;

namespace {

struct Fixture {
    Fixture()
        : cloud(std::make_shared<sdk::RecordingAnalyticsSdk>()),
          social(std::make_shared<sdk::RecordingSocialSdk>()),
          analytics(makeAnalytics(std::make_shared<InMemoryStorage>(), cloud, social)) {}

    // The recorders are declared before analytics because members are initialised in this order
    // and analytics is built from both.
    std::shared_ptr<sdk::RecordingAnalyticsSdk> cloud;
    std::shared_ptr<sdk::RecordingSocialSdk> social;
    std::shared_ptr<Analytics> analytics;
};

} // namespace

// The cloud form turns each blank in names, keys and values into one underscore: two blanks become
// two underscores, while "-" and "!" stay. The social form keeps the text as tracked. An error
// reaches the cloud recorder's error list alone.
TEST(AnalyticsDrains, EachServiceGetsTheEventInItsOwnForm) {
    struct Case {
        const char* name;
        AnalyticsEvent event;
        std::vector<CloudEvent> cloudEvents;
        std::vector<CloudError> cloudErrors;
        std::deque<AppEvent> appEvents;
    };
    const std::vector<Case> cases{
        {"no blanks",
         AnalyticsEvent::plain("Level_Opened", {{"Level", "3"}}),
         {{"Level_Opened", {{"Level", "3"}}}},
         {},
         {{"Level_Opened", {{"Level", "3"}}}}},
        {"blanks in name, keys and values",
         AnalyticsEvent::plain("Rewarded Video", {{"Placement", "level_skip"}, {"Result", "No Fill"}}),
         {{"Rewarded_Video", {{"Placement", "level_skip"}, {"Result", "No_Fill"}}}},
         {},
         {{"Rewarded Video", {{"Placement", "level_skip"}, {"Result", "No Fill"}}}}},
        {"only blanks are replaced",
         AnalyticsEvent::plain(" Key  Spent-Now ", {{"Cell Name", "Rate Us!"}}),
         {{"_Key__Spent-Now_", {{"Cell_Name", "Rate_Us!"}}}},
         {},
         {{" Key  Spent-Now ", {{"Cell Name", "Rate Us!"}}}}},
        {"error",
         AnalyticsEvent::error({"[Assertion]: Nil Reachability", 1, {{"message", "nil reachability"}}}),
         {},
         {{"[Assertion]: Nil Reachability", 1, {{"message", "nil reachability"}}}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps earlier events out of the comparison.
        Fixture f;
        f.analytics->setEnabled(true);
        f.analytics->track(c.event);
        EXPECT_EQ(f.cloud->events, c.cloudEvents);
        EXPECT_EQ(f.cloud->errors, c.cloudErrors);
        EXPECT_EQ(f.social->events(), c.appEvents);
    }
}

TEST(AnalyticsDrains, NothingReachesTheServicesBeforeConsent) {
    // Analytics is deliberately left as built, without setEnabled, and both kinds of event are
    // tried because they end in different lists.
    Fixture f;
    f.analytics->track(AnalyticsEvent::plain("Level Opened", {{"Level", "1"}}));
    f.analytics->track(AnalyticsEvent::error({"[Assertion]: X", 1, {}}));
    EXPECT_TRUE(f.cloud->events.empty());
    EXPECT_TRUE(f.cloud->errors.empty());
    EXPECT_TRUE(f.social->events().empty());
}

TEST(AnalyticsDrains, TheAnalyticsObjectFansOutInItsFixedOrder) {
    Fixture f;
    const auto& drains = f.analytics->drain().drains();
    // Must stop the test on a wrong count, since the four drains are then read by index. Each cast
    // gives null for another type, so a changed order fails too.
    ASSERT_EQ(drains.size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<AttributionAnalyticsDrain>(drains[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<CloudAnalyticsDrain>(drains[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<SocialAnalyticsDrain>(drains[2]));
    EXPECT_TRUE(std::dynamic_pointer_cast<TraceAnalytics>(drains[3]));
}
