// Edge insets made uniform, mirrored left to right, or scaled.
#pragma once

#include "Platform/Geometry/EdgeInsets.hpp"

namespace pellwyn {

// The value on all four sides.
inline ui::EdgeInsets uniformInsets(double value) {
    return ui::EdgeInsets::all(value);
}

// Top and bottom kept, left and right exchanged.
inline ui::EdgeInsets mirrored(const ui::EdgeInsets& insets) {
    return {insets.top, insets.right, insets.bottom, insets.left};
}

inline ui::EdgeInsets scaled(const ui::EdgeInsets& insets, double factor) {
    return {insets.top * factor, insets.left * factor, insets.bottom * factor, insets.right * factor};
}

} // namespace pellwyn
