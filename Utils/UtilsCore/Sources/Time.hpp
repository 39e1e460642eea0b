// An hour and minute of a day, always kept inside 00:00…23:59 by clamping.
#pragma once

#include "Platform/Core/Calendar.hpp"
#include "Platform/Core/Date.hpp"
#include "Platform/Core/DateComponents.hpp"
#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace pellwyn {

class Time {
public:
    // Hour clamped to 0…23, minute to 0…59.
    Time(std::int64_t hour, std::int64_t minute);
    // The date's hour and minute in the calendar's zone; seconds are dropped.
    static Time initDate(const platform::Date& date, const platform::Calendar& calendar);

    std::int64_t hour() const { return hour_; }
    std::int64_t minute() const { return minute_; }
    // Store the value clamped as the constructor does.
    void setHour(std::int64_t hour);
    void setMinute(std::int64_t minute);

    bool operator==(const Time&) const = default;

    // Seconds since the start of the day: hour × 3600 + minute × 60.
    double timeInterval() const;
    // Only hour and minute set; every other field empty.
    platform::DateComponents dateComponents() const;
    // "HH:MM", two digits each: 20:30, 07:05.
    std::string formatted() const;

    // {"hour": integer, "minute": integer}. Decoding keeps the numbers as they stand, unclamped, and
    // fails on a missing key or a value that is not an integer; other keys are ignored.
    Json encodeJSON() const;
    static Time decodeJSON(const Json& json);

private:
    struct Unclamped {};
    Time(Unclamped, std::int64_t hour, std::int64_t minute) : hour_(hour), minute_(minute) {}

    std::int64_t hour_ = 0;
    std::int64_t minute_ = 0;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Time> {
    std::size_t operator()(const pellwyn::Time& time) const noexcept;
};
