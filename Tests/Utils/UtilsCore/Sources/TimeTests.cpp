/*
 * Checks a time of day made of an hour and a minute. Constructing one or setting a field clamps to
 * 0 to 23 and 0 to 59 without a report, whereas decoding JSON keeps the whole numbers it finds.
 * The formatting test uses decoding to get times outside the range. Conversion from dates,
 * equality and hashing are covered too.
 */
#include "Utils/UtilsCore/Sources/Time.hpp"

#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace pellwyn {
namespace {

TEST(TimeTests, MakingAndWritingClampEachField) {
    testing::ScopedErrorTracker errors;
    const struct {
        std::int64_t hour, minute;
        std::int64_t expectedHour, expectedMinute;
    } cases[] = {
        {24, 60, 23, 59}, {-1, -5, 0, 0}, {20, 30, 20, 30}, {0, 59, 0, 59}, {INT64_MAX, INT64_MIN, 23, 0}};
    for (const auto& c : cases) {
        const Time time(c.hour, c.minute);
        EXPECT_EQ(time.hour(), c.expectedHour) << c.hour;
        EXPECT_EQ(time.minute(), c.expectedMinute) << c.minute;
    }
    Time time(10, 15);
    // Only the hour is clamped, from 30 to 23; the minute stays 15.
    time.setHour(30);
    EXPECT_EQ(time, Time(23, 15));
    time.setMinute(-2);
    EXPECT_EQ(time, Time(23, 0));
    EXPECT_TRUE(errors.reports().empty());
}

TEST(TimeTests, FormattedAndIntervalOfEachTime) {
    // The interval is hour * 3600 + minute * 60: 07:05 gives 25200 + 300 = 25500, and -1:05 gives
    // -3600 + 300 = -3300.
    const struct {
        Time time;
        std::string text;
        double seconds;
    } cases[] = {
        {Time(7, 5), "07:05", 25500},
        {Time(0, 0), "00:00", 0},
        {Time(23, 59), "23:59", 86340},
        {Time(20, 30), "20:30", 73800},
        {Time::decodeJSON(Json::parse(R"({"hour":25,"minute":70})")), "25:70", 94200},
        {Time::decodeJSON(Json::parse(R"({"hour":-1,"minute":5})")), "-1:05", -3300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.time.formatted(), c.text);
        EXPECT_EQ(c.time.timeInterval(), c.seconds) << c.text;
    }
}

TEST(TimeTests, DateComponentsHoldOnlyHourAndMinute) {
    platform::DateComponents expected;
    expected.hour = 20;
    expected.minute = 30;
    EXPECT_EQ(Time(20, 30).dateComponents(), expected);
}

TEST(TimeTests, FromADateDropsTheSeconds) {
    // 2024-03-04 20:30:59 UTC.
    const platform::Date date{1709584259.9};
    EXPECT_EQ(Time::initDate(date, platform::Calendar::utc()), Time(20, 30));
    // This calendar runs 90 minutes behind UTC, so 20:30 becomes 19:00.
    EXPECT_EQ(Time::initDate(date, platform::Calendar::fixed(-90 * 60)), Time(19, 0));
}

TEST(TimeTests, JsonKeepsDecodedNumbersUnclamped) {
    EXPECT_EQ(toJSONData(Time(20, 30)), toJSONData(Json::parse(R"({"hour":20,"minute":30})")));
    EXPECT_EQ(fromJSONData<Time>(std::string_view(R"({"hour":25,"minute":0})")).hour(), 25);
    // The order of the keys does not matter, and an unknown key is ignored.
    EXPECT_EQ(fromJSONData<Time>(std::string_view(R"({"minute":1,"hour":2,"second":3})")), Time(2, 1));
    // Decoding needs an object with both fields as whole numbers.
    const char* invalid[] = {R"({"hour":20})",
                             R"({"minute":30})",
                             R"({"hour":"20","minute":30})",
                             R"({"hour":20.5,"minute":30})",
                             R"({"hour":20,"minute":null})",
                             "[20,30]"};
    for (const char* text : invalid) {
        EXPECT_EQ(fromJSONDataIfPossible<Time>(std::string_view(text)), std::nullopt) << text;
    }
}

TEST(TimeTests, EqualTimesHashAlike) {
    // Time(30, 20) is clamped to 23:20 and so equals the last one, leaving two distinct times.
    const std::unordered_set<Time> set{Time(20, 30), Time(20, 30), Time(30, 20), Time(23, 20)};
    EXPECT_EQ(set.size(), 2u);
}

} // namespace
} // namespace pellwyn
