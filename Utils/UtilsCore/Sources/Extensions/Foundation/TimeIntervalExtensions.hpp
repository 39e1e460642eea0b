// Lengths of time in seconds.
#pragma once

namespace pellwyn {

struct TimeInterval {
    TimeInterval() = delete;

    static constexpr double minute = 60;
    static constexpr double hour = 3600;
    static constexpr double day = 86400;
};

} // namespace pellwyn
