// Where a panel presented on a tablet points: a rectangle of a view, and the sides of it the panel may take.
// On phones, and while no source view is set, the panel keeps its usual place.
#pragma once

#include "Platform/Geometry/Rect.hpp"

#include <memory>

namespace ui {

class View;

// The way the panel's arrow points, as a bit mask: `up` puts the panel below the rectangle, `down` above
// it, `left` to its right and `right` to its left.
using PopoverArrowDirections = unsigned;

namespace PopoverArrowDirection {
inline constexpr PopoverArrowDirections up = 1u << 0;
inline constexpr PopoverArrowDirections down = 1u << 1;
inline constexpr PopoverArrowDirections left = 1u << 2;
inline constexpr PopoverArrowDirections right = 1u << 3;
inline constexpr PopoverArrowDirections any = up | down | left | right;
} // namespace PopoverArrowDirection

struct PopoverPresentationController {
    // Held weakly: the presenter owns it.
    std::weak_ptr<View> sourceView;
    // In the source view's coordinates.
    Rect sourceRect;
    PopoverArrowDirections permittedArrowDirections = PopoverArrowDirection::any;
};

} // namespace ui
