// A width and height in points.
#pragma once

#include "Platform/Core/Hashing.hpp"

namespace ui {

// A plain width and height pair with component-wise arithmetic, exact equality, and a hash over
// the same two fields for use as a key.
struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;

    Size operator*(double factor) const { return {width * factor, height * factor}; }
    // A zero divisor is not checked and gives infinite or NaN components.
    Size operator/(double divisor) const { return {width / divisor, height / divisor}; }
    Size operator+(const Size& other) const { return {width + other.width, height + other.height}; }
    // Nothing is clamped, so taking away a larger size leaves negative components.
    Size operator-(const Size& other) const { return {width - other.width, height - other.height}; }
};

} // namespace ui

template <>
struct std::hash<ui::Size> {
    std::size_t operator()(const ui::Size& size) const noexcept {
        return platform::hashValues(size.width, size.height);
    }
};
