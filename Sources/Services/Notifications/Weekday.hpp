// The days of the week, numbered as the Gregorian calendar numbers them: Sunday 1 … Saturday 7.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pellwyn {

enum class Weekday { sunday = 1, monday, tuesday, wednesday, thursday, friday, saturday };

inline constexpr std::array<Weekday, 7> allWeekdays{Weekday::sunday,    Weekday::monday,   Weekday::tuesday,
                                                    Weekday::wednesday, Weekday::thursday, Weekday::friday,
                                                    Weekday::saturday};

// The day of a calendar weekday number; nothing outside 1…7.
std::optional<Weekday> weekdayFromValue(std::int64_t value);
// "sunday" … "saturday".
std::string weekdayName(Weekday day);

} // namespace pellwyn
