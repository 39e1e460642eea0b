/*
 * Checks how a Calendar splits a moment into date parts and finds the start of its day, in UTC, at
 * fixed offsets in seconds and in the system zone. The system zone is swapped through the TZ
 * variable for the length of a scope.
 */
#include "Platform/Core/Calendar.hpp"
#include "Platform/Core/ScopedEnvironmentVariable.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace platform {
namespace {

// 2024-03-04 20:30:59 UTC, a Monday.
constexpr double mondayEvening = 1709584259;

// Runs the scope in another system time zone.
class ScopedTimeZone {
public:
    // The C library takes up a changed TZ on tzset, so the variable is set first.
    explicit ScopedTimeZone(const char* zone) : zone_(std::in_place, "TZ", zone) { ::tzset(); }
    ~ScopedTimeZone() {
        // Dropped by hand, since a member is destroyed only after the destructor body and tzset
        // would still see the temporary zone.
        zone_.reset();
        ::tzset();
    }

private:
    std::optional<platform::ScopedEnvironmentVariable> zone_;
};

TEST(CalendarTests, ComponentsFollowTheZone) {
    // The last component is the weekday, counted from Sunday as 1. At four hours ahead, 20:30:59
    // on Monday becomes 00:30:59 on Tuesday, day 3.
    const struct {
        Calendar calendar;
        DateComponents components;
    } cases[] = {
        {Calendar::utc(), {2024, 3, 4, 20, 30, 59, 2}},
        {Calendar::fixed(3600), {2024, 3, 4, 21, 30, 59, 2}},
        {Calendar::fixed(4 * 3600), {2024, 3, 5, 0, 30, 59, 3}},
        {Calendar::fixed(-21 * 3600), {2024, 3, 3, 23, 30, 59, 1}},
    };
    for (const auto& c : cases) {
        // The extra 0.75 seconds must be cut off, not rounded up to the next minute.
        EXPECT_EQ(c.calendar.components(Date{mondayEvening + 0.75}), c.components);
    }
}

TEST(CalendarTests, StartOfDayIsMidnightInTheZone) {
    // 20:30:59 is 73859 seconds after midnight; four hours ahead it is 00:30:59, or 1859 seconds.
    EXPECT_EQ(Calendar::utc().startOfDay(Date{mondayEvening}), Date{mondayEvening - 73859});
    EXPECT_EQ(Calendar::fixed(4 * 3600).startOfDay(Date{mondayEvening}), Date{mondayEvening - 1859});
    // A moment before 1970 must round down: one hour behind UTC it is 22:59:59 on 31 December,
    // whose midnight is -86400 + 3600 = -82800.
    EXPECT_EQ(Calendar::fixed(-3600).startOfDay(Date{-1}), Date{-82800});
}

TEST(CalendarTests, CurrentCalendarUsesTheSystemZoneAndItsDaylightSaving) {
    ScopedTimeZone zone("Europe/Berlin");
    // 2024-03-31 is 23 hours long there: clocks jump from 02:00 to 03:00.
    const Date noon{1711882800};
    const auto components = Calendar::current().components(noon);
    EXPECT_EQ(components.hour, 13);
    EXPECT_EQ(components.day, 31);
    // The clock shows 13:00, yet midnight is only 12 hours or 43200 seconds back, because one hour
    // was skipped.
    EXPECT_EQ(Calendar::current().startOfDay(noon), Date{1711839600});
}

} // namespace
} // namespace platform
