/*
 * Two launches are played over one store, so that what the first launch leaves there decides
 * whether the second reports anything, while fresh recording SDKs show what each launch sent. The
 * live operations are then driven against a simulated notification center on a manual loop. Their
 * answers and effects arrive only when the test runs that loop, so a check placed before the run
 * shows what happens at once and a check placed after it shows what was queued.
 */
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/LocalNotificationCenter.hpp"
#include "Platform/Sdk/RecordingAnalyticsSdk.hpp"
#include "Platform/Sdk/RecordingSocialSdk.hpp"
#include "Sources/Services/AnalyticsFactory.hpp"
#include "Sources/Services/Notifications/Notifications.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace pellwyn;
using Event = sdk::RecordingAnalyticsSdk::Event;

namespace {

// One launch: an enabled analytics object over the device's store.
struct Launch {
    // The recorders are declared before the analytics object, so they are already built when it is
    // made from them. A launch keeps its own recorders, and only the storage passed in is shared
    // between launches.
    explicit Launch(std::shared_ptr<Storage> storage)
        : sdk(std::make_shared<sdk::RecordingAnalyticsSdk>()),
          social(std::make_shared<sdk::RecordingSocialSdk>()),
          analytics(makeAnalytics(std::move(storage), sdk, social)) {
        analytics->setEnabled(true);
    }
    std::shared_ptr<sdk::RecordingAnalyticsSdk> sdk;
    std::shared_ptr<sdk::RecordingSocialSdk> social;
    std::shared_ptr<Analytics> analytics;
};

} // namespace

TEST(Notifications, ThePermissionAnswerIsReportedOncePerDevice) {
    struct Case {
        bool granted;
        sdk::AuthorizationStatus status;
        const char* action;
        // As the analytics service records it, blanks turned into underscores.
        const char* logged;
    };
    // The two outcomes differ in whether the action holds a blank, which shows where the name is
    // rewritten and where it is left alone.
    for (const auto& c : {Case{true, sdk::AuthorizationStatus::authorized, "Allowed", "Allowed"},
                          Case{false, sdk::AuthorizationStatus::denied, "Now Allowed", "Now_Allowed"}}) {
        SCOPED_TRACE(c.action);
        // Each case gets a new store. With a shared one, the answer remembered in the first case
        // would silence the second.
        auto storage = std::make_shared<InMemoryStorage>();
        Launch first(storage);
        std::optional<sdk::AuthorizationStatus> answered;
        Notifications::handleAuthorization(*first.analytics, c.granted,
                                           [&](sdk::AuthorizationStatus status) { answered = status; });
        // No loop is run here, so the status callback must have been called before
        // handleAuthorization returned.
        EXPECT_EQ(answered, c.status);
        // The same report reaches the two SDKs in different spellings: the analytics recorder
        // holds underscores, the social recorder keeps the blanks.
        EXPECT_EQ(first.sdk->events, (std::vector<Event>{{"Notifications_Access", {{"Action", c.logged}}}}));
        EXPECT_EQ(first.social->events(), (std::deque<sdk::RecordingSocialSdk::AppEvent>{
                                              {"Notifications Access", {{"Action", c.action}}}}));

        // Same store, new recorders: an empty event list can only mean that this launch sent
        // nothing. The answer is flipped to show that having reported at all is what counts, not
        // which answer it was.
        Launch later(storage);
        Notifications::handleAuthorization(*later.analytics, !c.granted);
        EXPECT_TRUE(later.sdk->events.empty()) << "a later answer, whatever it is, sends nothing";
    }
}

TEST(Notifications, TheLiveOperationsAnswerOnTheMainLoopAndScheduleIntoTheCentre) {
    auto loop = platform::RunLoop::makeManual();
    auto center = sdk::LocalNotificationCenter::make({"", false}, loop);
    const auto operations = Notifications::live(center);

    std::optional<bool> granted;
    operations.authorizeBlock({sdk::AuthorizationOptions::alert | sdk::AuthorizationOptions::badge |
                               sdk::AuthorizationOptions::sound},
                              [&](bool answer) { granted = answer; });
    std::optional<sdk::NotificationSettings> settings;
    operations.requestSettingsBlock([&](sdk::NotificationSettings answer) { settings = answer; });
    // This tests whether the optional holds a value at all. After the loop has run, it does hold
    // one, and that value is false.
    EXPECT_FALSE(granted) << "answered on a later turn";
    EXPECT_TRUE(center->isRegisteredForRemoteNotifications()) << "registered without waiting for the answer";
    loop->runUntilIdle();
    EXPECT_EQ(granted, false);
    EXPECT_EQ(settings, sdk::NotificationSettings{sdk::AuthorizationStatus::denied});

    const sdk::NotificationRequest request{
        "daily_local_monday_20:30",
        {"title", "body", "weekday_local", 1, sdk::NotificationSound::defaultSound},
        {{2, 20, 30}, true}};
    operations.scheduleBlock(request);
    // A request with an empty identifier is refused without disturbing the valid one scheduled
    // just before it.
    operations.scheduleBlock({"", {}, {}});
    loop->runUntilIdle();
    EXPECT_EQ(center->pending(), std::vector<sdk::NotificationRequest>{request})
        << "a refused request is skipped";
    // The tap puts the request among the delivered ones, so that the cancel below has something to
    // clear there.
    center->deliverTap(request.identifier);
    loop->runUntilIdle();
    EXPECT_EQ(center->delivered(), std::vector<sdk::NotificationRequest>{request});
    operations.cancelRequestsBlock();
    EXPECT_TRUE(center->pending().empty());
    EXPECT_TRUE(center->delivered().empty()) << "delivered notifications go too";
}
