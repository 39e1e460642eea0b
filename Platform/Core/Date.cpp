/*
 * Reads the system clock with sub-second precision; setting that clock can move results backwards.
 */
#include "Platform/Core/Date.hpp"

#include <chrono>

namespace platform {

Date Date::now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return {std::chrono::duration<double>(since).count()};
}

} // namespace platform
