// How a view's content (an image) is fitted into its bounds.
#pragma once

#include "Platform/Geometry/Rect.hpp"

namespace ui {

enum class ContentMode {
    scaleToFill,
    scaleAspectFit,
    scaleAspectFill,
    redraw,
    center,
    top,
    bottom,
    left,
    right,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight
};

// Where content of `size` lands inside `bounds` in that mode.
Rect contentRect(ContentMode mode, Size size, const Rect& bounds);

} // namespace ui
