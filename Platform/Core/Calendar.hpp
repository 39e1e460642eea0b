// The Gregorian calendar in a time zone: splits dates into calendar fields and finds the start of a day.
#pragma once

#include "Platform/Core/Date.hpp"
#include "Platform/Core/DateComponents.hpp"

namespace platform {

class Calendar {
public:
    // The system's local time zone, daylight saving included.
    static Calendar current();
    // A zone at a fixed distance from UTC, in seconds (east positive); for tests and servers.
    static Calendar fixed(int offsetSeconds);
    static Calendar utc() { return fixed(0); }

    bool operator==(const Calendar&) const = default;

    // Every field of the date in this calendar's zone.
    DateComponents components(const Date& date) const;
    // Midnight at the start of the date's day in this calendar's zone.
    Date startOfDay(const Date& date) const;

private:
    Calendar(bool local, int offsetSeconds) : local_(local), offsetSeconds_(offsetSeconds) {}

    bool local_ = true;
    int offsetSeconds_ = 0;
};

} // namespace platform
