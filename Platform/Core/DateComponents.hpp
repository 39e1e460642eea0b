// Calendar fields of a date, each optional: a query result, or a pattern such as "every Monday at 20:30".
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

struct DateComponents {
    std::optional<std::int64_t> year;
    std::optional<std::int64_t> month;  // 1…12
    std::optional<std::int64_t> day;    // 1…31
    std::optional<std::int64_t> hour;   // 0…23
    std::optional<std::int64_t> minute; // 0…59
    std::optional<std::int64_t> second; // 0…60
    // 1 is Sunday, 2 Monday, … 7 Saturday.
    std::optional<std::int64_t> weekday;

    bool operator==(const DateComponents&) const = default;
};

} // namespace platform
