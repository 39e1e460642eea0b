/*
 * Holds an hour and a minute and converts them to seconds, date components, text, JSON and a hash.
 * The public constructor and the setters clamp, while decodeJSON stores its numbers unchanged
 * through a private constructor, so the conversions must cope with values outside a day.
 */
#include "Utils/UtilsCore/Sources/Time.hpp"

#include "Platform/Core/Hashing.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/ComparableExtensions.hpp"
#include "Utils/UtilsCore/Sources/JsonObjectDecoder.hpp"
#include "Utils/UtilsCore/Sources/JsonObjectEncoder.hpp"

#include <cinttypes>
#include <cstdio>

namespace pellwyn {

namespace {

std::int64_t clampedHour(std::int64_t hour) {
    return clamped<std::int64_t>(hour, 0, 23);
}

// Excess minutes do not carry into the hour: 7 and 75 become 07:59, not 08:15.
std::int64_t clampedMinute(std::int64_t minute) {
    return clamped<std::int64_t>(minute, 0, 59);
}

} // namespace

Time::Time(std::int64_t hour, std::int64_t minute)
    : hour_(clampedHour(hour)), minute_(clampedMinute(minute)) {}

Time Time::initDate(const platform::Date& date, const platform::Calendar& calendar) {
    const auto components = calendar.components(date);
    // A component the calendar leaves out counts as 0.
    return Time(components.hour.value_or(0), components.minute.value_or(0));
}

void Time::setHour(std::int64_t hour) {
    hour_ = clampedHour(hour);
}

void Time::setMinute(std::int64_t minute) {
    minute_ = clampedMinute(minute);
}

// For 20:30 this is 72000 + 1800 = 73800.
double Time::timeInterval() const {
    // In floating point, so decoded values far outside a day cannot overflow.
    return static_cast<double>(hour_) * 3600.0 + static_cast<double>(minute_) * 60.0;
}

platform::DateComponents Time::dateComponents() const {
    platform::DateComponents components;
    components.hour = hour_;
    components.minute = minute_;
    return components;
}

std::string Time::formatted() const {
    // Two 64-bit numbers of up to 20 characters, the colon and the terminator need 42, so even
    // unclamped values fit.
    char text[48];
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64, hour_, minute_);
    return text;
}

Json Time::encodeJSON() const {
    return JsonObjectEncoder().encode("hour", hour_).encode("minute", minute_).json();
}

Time Time::decodeJSON(const Json& json) {
    const JsonObjectDecoder object(json);
    const auto hour = object.decode<std::int64_t>("hour");
    const auto minute = object.decode<std::int64_t>("minute");
    // A decoded hour of 30 stays 30 and is encoded as 30 again.
    return Time(Unclamped{}, hour, minute);
}

} // namespace pellwyn

// Hashes the same two fields that equality compares, so equal times hash alike.
std::size_t std::hash<pellwyn::Time>::operator()(const pellwyn::Time& time) const noexcept {
    return platform::hashValues(time.hour(), time.minute());
}
