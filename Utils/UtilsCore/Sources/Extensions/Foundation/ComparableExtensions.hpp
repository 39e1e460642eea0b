// Bounding an ordered value to a range, and testing whether it lies between two bounds.
#pragma once

#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <cmath>
#include <concepts>
#include <type_traits>

namespace pellwyn {

// The value bounded to from…to. Reversed bounds are reported as the soft assertion "invalid clamp range"
// and give `to`. A NaN gives `from`, so a clamped number is always inside the range.
template <std::totally_ordered T>
T clamped(const T& value, const T& from, const T& to) {
    // Tested here first so that the common, valid call never leaves the inline code.
    if (!(from <= to)) {
        softAssertionFailure("invalid clamp range", "`to` should be greater than `from`");
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) {
            return to < from ? to : from;
        }
    }
    const T& atLeastFrom = from >= value ? from : value;
    return to < atLeastFrom ? to : atLeastFrom;
}

// Whether the value lies between the two bounds, given in either order, bounds included.
template <std::totally_ordered T>
bool isBetween(const T& value, const T& a, const T& b) {
    const T& lower = b < a ? b : a;
    const T& upper = b < a ? a : b;
    if (!(value >= lower)) {
        return false;
    }
    return value <= upper;
}

} // namespace pellwyn
