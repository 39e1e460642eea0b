/*
 * Converts calendar weekday numbers to days, and days to the lowercase names used in request
 * identifiers.
 */
#include "Sources/Services/Notifications/Weekday.hpp"

namespace pellwyn {

std::optional<Weekday> weekdayFromValue(std::int64_t value) {
    // Checked before the cast, so 7 gives saturday while 0 and 8 give nothing.
    if (value < 1 || value > 7) {
        return std::nullopt;
    }
    return static_cast<Weekday>(value);
}

std::string weekdayName(Weekday day) {
    switch (day) {
    case Weekday::sunday:
        return "sunday";
    case Weekday::monday:
        return "monday";
    case Weekday::tuesday:
        return "tuesday";
    case Weekday::wednesday:
        return "wednesday";
    case Weekday::thursday:
        return "thursday";
    case Weekday::friday:
        return "friday";
    case Weekday::saturday:
        return "saturday";
    }
    // Reached only by a value cast from outside the enumeration.
    return {};
}

} // namespace pellwyn
