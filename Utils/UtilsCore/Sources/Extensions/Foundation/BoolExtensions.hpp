// Running a closure depending on a Boolean.
#pragma once

#include <concepts>

namespace pellwyn {

template <std::invocable F>
void ifTrue(bool condition, F&& body) {
    if (condition) {
        body();
    }
}

template <std::invocable F>
void ifFalse(bool condition, F&& body) {
    if (!condition) {
        body();
    }
}

} // namespace pellwyn
