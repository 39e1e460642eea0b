/*
 * Checks that daily reminders are built correctly and that they are rescheduled when the
 * application leaves the foreground. A builder turns days and a time into requests, taking texts
 * from a localization table with a seeded random choice. The service listens for application
 * notifications and replaces whatever the notification center holds with a newly built week. The
 * center and the notifications share a manual loop, so the tests run it before reading results
 * that arrive through it.
 */
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/Localization.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/LocalNotificationCenter.hpp"
#include "Sources/Services/Notifications/LocalsService.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace pellwyn;

namespace {

// Uses the English texts of the main bundle and a fixed seed, so the same seed gives the same
// choice of texts on each run. The lookup function shares ownership of the localization, which
// keeps it alive after this helper returns.
WeekdayLocalsBuilder builder(std::vector<Weekday> days, Time time, std::uint64_t seed = 1) {
    auto localization = std::make_shared<platform::Localization>(platform::Bundle::main(), "en");
    return {std::move(days), time,
            [localization](const std::string& table, const std::string& key) {
                return localization->text(table, key);
            },
            std::make_shared<platform::SeededRandom>(seed)};
}

std::vector<std::string> identifiers(const std::vector<sdk::NotificationRequest>& requests) {
    std::vector<std::string> result;
    for (const auto& request : requests) {
        result.push_back(request.identifier);
    }
    return result;
}

std::vector<std::string> pending(const sdk::LocalNotificationCenter& center) {
    return identifiers(center.pending());
}

// Sunday comes first, matching weekday number 1. The identifier holds the day and the time but not
// the chosen text, so weeks with different texts still compare equal here.
const std::vector<std::string> weekAt2030{
    "daily_local_sunday_20:30",    "daily_local_monday_20:30",   "daily_local_tuesday_20:30",
    "daily_local_wednesday_20:30", "daily_local_thursday_20:30", "daily_local_friday_20:30",
    "daily_local_saturday_20:30",
};

} // namespace

TEST(WeekdayLocalsBuilder, BuildsOneWeeklyRequestPerDayInOrder) {
    const auto requests =
        builder(std::vector<Weekday>(allWeekdays.begin(), allWeekdays.end()), Time(20, 30)).build();
    EXPECT_EQ(identifiers(requests), weekAt2030);
    for (std::size_t index = 0; index < requests.size(); ++index) {
        const auto& request = requests[index];
        SCOPED_TRACE(request.identifier);
        // Positions count from 0 and weekdays from 1, so the first request is for weekday 1 at
        // 20:30 and the last for weekday 7.
        EXPECT_EQ(request.trigger, (sdk::CalendarTrigger{{static_cast<int>(index) + 1, 20, 30}, true}));
        EXPECT_EQ(request.content.categoryIdentifier, "weekday_local");
        EXPECT_EQ(request.content.badge, 1);
        EXPECT_EQ(request.content.sound, sdk::NotificationSound::defaultSound);
        // The problem is dereferenced only when the check fails, because GoogleTest evaluates the
        // streamed message only then.
        EXPECT_FALSE(request.problem()) << *request.problem();
    }
}

TEST(WeekdayLocalsBuilder, TheTimeShowsAsTwoDigitsEachAndNoDayMeansNoRequest) {
    // Both parts are padded, so 9 and 5 become "09:05" and not "9:5".
    EXPECT_EQ(identifiers(builder({Weekday::monday, Weekday::saturday}, Time(9, 5)).build()),
              (std::vector<std::string>{"daily_local_monday_09:05", "daily_local_saturday_09:05"}));
    EXPECT_TRUE(builder({}, Time(20, 30)).build().empty());
}

TEST(WeekdayLocalsBuilder, TextsComeFromTheProjectTableAndEachOneCanBeChosen) {
    const platform::Localization texts(platform::Bundle::main(), "en");
    std::set<std::string> titles;
    std::set<std::string> bodies;
    // One builder serves all rounds. A new one for each round would start from the same seed and
    // pick the same texts again.
    const auto week = builder(std::vector<Weekday>(allWeekdays.begin(), allWeekdays.end()), Time(20, 30), 42);
    // Ten rounds of seven requests give 70 picks, enough with this seed for both titles and all
    // four bodies to turn up.
    for (int round = 0; round < 10; ++round) {
        for (const auto& request : week.build()) {
            titles.insert(request.content.title);
            bodies.insert(request.content.body);
        }
    }
    EXPECT_EQ(titles, (std::set<std::string>{texts.text("Project", "daily.local.title1"),
                                             texts.text("Project", "daily.local.title2")}));
    EXPECT_EQ(bodies, (std::set<std::string>{texts.text("Project", "daily.local.body1"),
                                             texts.text("Project", "daily.local.body2"),
                                             texts.text("Project", "daily.local.body3"),
                                             texts.text("Project", "daily.local.body4")}));
    // Guards the comparisons above: if a lookup merely gave back its key, both sides would hold
    // keys and still match.
    EXPECT_NE(texts.text("Project", "daily.local.title1"), "daily.local.title1")
        << "the bundle has the texts";
}

TEST(LocalsService, ReschedulesTheWeekEachTimeTheApplicationLeavesAndNeverDoublesIt) {
    auto loop = platform::RunLoop::makeManual();
    auto center = sdk::LocalNotificationCenter::make({}, loop);
    // A request from elsewhere is pending first, so the test can show that rescheduling clears the
    // whole center.
    center->add({"someone_else",
                 {"t", "b", "other", std::nullopt, sdk::NotificationSound::none},
                 {{2, 9, 0}, false}});
    auto service = std::make_shared<LocalsService>(
        builder(std::vector<Weekday>(allWeekdays.begin(), allWeekdays.end()), Time(20, 30)),
        Notifications::live(center), loop->notificationCenter());
    service->start();
    loop->runUntilIdle();
    EXPECT_EQ(pending(*center), std::vector<std::string>{"someone_else"}) << "starting schedules nothing";

    // Two notifications are posted before the loop runs, so two reschedulings come close together
    // and must still leave only seven requests.
    loop->notifications().post(platform::AppNotification::didEnterBackground);
    loop->notifications().post(platform::AppNotification::didEnterBackground);
    loop->runUntilIdle();
    EXPECT_EQ(pending(*center), weekAt2030) << "every request is replaced, not only this service's";

    loop->notifications().post(platform::AppNotification::willTerminate);
    loop->runUntilIdle();
    EXPECT_EQ(pending(*center), weekAt2030);

    // The test holds the only named reference to the service. The center is emptied afterwards, so
    // anything pending at the end would have to come from a listener that outlived it.
    service.reset();
    center->removeAllPendingNotificationRequests();
    loop->notifications().post(platform::AppNotification::didEnterBackground);
    loop->runUntilIdle();
    EXPECT_TRUE(center->pending().empty()) << "a service that is gone schedules nothing";
}

TEST(LocalsService, WithoutDaysReschedulingOnlyRemoves) {
    auto loop = platform::RunLoop::makeManual();
    auto center = sdk::LocalNotificationCenter::make({}, loop);
    auto week = std::make_shared<LocalsService>(
        builder(std::vector<Weekday>(allWeekdays.begin(), allWeekdays.end()), Time(20, 30)),
        Notifications::live(center), loop->notificationCenter());
    // Rescheduling is called directly here, so the service needs neither start nor a notification.
    week->reschedule();
    loop->runUntilIdle();
    // The week has to be there first, or the empty list at the end would prove nothing.
    ASSERT_EQ(center->pending().size(), 7u);
    // With no days there is nothing to add, so only the removal remains. It shows without another
    // run of the loop.
    LocalsService(builder({}, Time(20, 30)), Notifications::live(center), loop->notificationCenter())
        .reschedule();
    EXPECT_TRUE(center->pending().empty());
}

// Valid numbers run from 1 for Sunday to 7 for Saturday. The values next to both ends give no day
// instead of wrapping around.
TEST(Weekday, NumbersOutsideTheWeekGiveNoDay) {
    EXPECT_EQ(weekdayFromValue(1), Weekday::sunday);
    EXPECT_EQ(weekdayFromValue(7), Weekday::saturday);
    EXPECT_FALSE(weekdayFromValue(0));
    EXPECT_FALSE(weekdayFromValue(8));
}
