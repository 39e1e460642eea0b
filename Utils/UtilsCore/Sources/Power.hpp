// A number raised to a power, as the C library computes it.
#pragma once

#include <cmath>

namespace pellwyn {

inline double power(double base, double exponent) {
    return std::pow(base, exponent);
}

} // namespace pellwyn
