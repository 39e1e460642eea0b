/*
 * Checks that a time of day is added as elapsed seconds to the start of the date's day in the
 * given calendar, which matters when the clocks change.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/DateExtensions.hpp"

#include "Platform/Core/DateComponents.hpp"
#include "Platform/Core/ScopedEnvironmentVariable.hpp"

#include <gtest/gtest.h>

#include <ctime>

namespace pellwyn {
namespace {

TEST(DateExtensionsTests, AtTimeAddsTheSecondsToTheStartOfTheDay) {
    // 2024-03-04 09:12:13 UTC.
    const platform::Date morning{1709543533};
    const platform::Date midnight{1709510400};
    // 20:30 is 20 × 3600 + 30 × 60 = 73800 seconds, and the 09:12:13 of the input is dropped.
    EXPECT_EQ(atTime(morning, Time(20, 30), platform::Calendar::utc()), midnight.addingTimeInterval(73800));
    EXPECT_EQ(atTime(morning, Time(0, 0), platform::Calendar::utc()), midnight);
}

TEST(DateExtensionsTests, AtTimeOnADaylightSavingDayCountsElapsedTime) {
    platform::DateComponents components;
    {
        // The inner block restores TZ at its end, so the date and its components are both worked
        // out inside it and checked afterwards.
        const platform::ScopedEnvironmentVariable zone("TZ", "Europe/Berlin");
        ::tzset();
        // 2024-03-31 loses an hour at 02:00, so 20:30 of elapsed time after midnight reads 21:30.
        const platform::Date noon{1711882800};
        const auto date = atTime(noon, Time(20, 30), platform::Calendar::current());
        components = platform::Calendar::current().components(date);
    }
    ::tzset();
    EXPECT_EQ(components.hour, 21);
    EXPECT_EQ(components.minute, 30);
}

} // namespace
} // namespace pellwyn
