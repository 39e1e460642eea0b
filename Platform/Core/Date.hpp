// A point in absolute time: seconds since 1970-01-01 00:00:00 UTC, independent of any calendar or zone.
#pragma once

#include <compare>

namespace platform {

struct Date {
    double secondsSince1970 = 0;

    bool operator==(const Date&) const = default;
    auto operator<=>(const Date&) const = default;

    // The system's wall clock.
    static Date now();

    Date addingTimeInterval(double seconds) const { return {secondsSince1970 + seconds}; }
    double timeIntervalSince(const Date& other) const { return secondsSince1970 - other.secondsSince1970; }
};

} // namespace platform
