#include "Platform/Core/Calendar.hpp"

#include <cmath>
#include <ctime>

namespace platform {

namespace {

// Whole seconds at or before the date, so fractions never move a date into the next second's fields.
std::time_t wholeSeconds(const Date& date) {
    return static_cast<std::time_t>(std::floor(date.secondsSince1970));
}

std::tm brokenDown(bool local, int offsetSeconds, std::time_t seconds) {
    std::tm fields{};
    if (local) {
        localtime_r(&seconds, &fields);
    } else {
        const std::time_t shifted = seconds + offsetSeconds;
        gmtime_r(&shifted, &fields);
    }
    return fields;
}

} // namespace

Calendar Calendar::current() {
    return Calendar(true, 0);
}

Calendar Calendar::fixed(int offsetSeconds) {
    return Calendar(false, offsetSeconds);
}

DateComponents Calendar::components(const Date& date) const {
    const std::tm fields = brokenDown(local_, offsetSeconds_, wholeSeconds(date));
    DateComponents components;
    components.year = fields.tm_year + 1900;
    components.month = fields.tm_mon + 1;
    components.day = fields.tm_mday;
    components.hour = fields.tm_hour;
    components.minute = fields.tm_min;
    components.second = fields.tm_sec;
    components.weekday = fields.tm_wday + 1;
    return components;
}

Date Calendar::startOfDay(const Date& date) const {
    const std::time_t seconds = wholeSeconds(date);
    std::tm fields = brokenDown(local_, offsetSeconds_, seconds);
    if (!local_) {
        const std::time_t intoDay = fields.tm_hour * 3600 + fields.tm_min * 60 + fields.tm_sec;
        return {static_cast<double>(seconds - intoDay)};
    }
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    // Let the zone's rules decide whether midnight of that day is in daylight-saving time.
    fields.tm_isdst = -1;
    return {static_cast<double>(std::mktime(&fields))};
}

} // namespace platform
