// A date moved to a time of day.
#pragma once

#include "Platform/Core/Calendar.hpp"
#include "Platform/Core/Date.hpp"
#include "Utils/UtilsCore/Sources/Time.hpp"

namespace pellwyn {

// The start of the date's day in the calendar plus the time's seconds, added as elapsed time: on a day
// with a daylight-saving change before the time, the wall clock then reads differently by the change.
inline platform::Date atTime(const platform::Date& date, const Time& time,
                             const platform::Calendar& calendar) {
    return calendar.startOfDay(date).addingTimeInterval(time.timeInterval());
}

} // namespace pellwyn
