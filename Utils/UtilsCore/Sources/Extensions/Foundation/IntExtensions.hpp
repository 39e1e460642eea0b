// Counted repetition of a closure.
#pragma once

#include <concepts>
#include <cstdint>

namespace pellwyn {

// Runs the closure `count` times in a row; nothing when the count is below 1. A failure of the closure
// ends the repetition and is passed on.
template <std::invocable F>
void times(std::int64_t count, F&& body) {
    for (std::int64_t i = 0; i < count; ++i) {
        body();
    }
}

} // namespace pellwyn
