// What a navigation bar can hold: a view to place, an own tint colour (none: follow the bar), a state for
// the screens, and a way to show the bar's tint without taking it as its own.
#pragma once

#include "Platform/Geometry/Color.hpp"
#include "Platform/UI/View.hpp"
#include "Utils/UtilsCore/Sources/NavigationItemState.hpp"

#include <memory>
#include <optional>

namespace pellwyn {

class NavigationItem {
public:
    virtual ~NavigationItem() = default;

    // The same view every time.
    virtual std::shared_ptr<ui::View> view() const = 0;
    // Writing it shows the colour at once; none leaves the item to the bar's next tint pass.
    virtual std::optional<ui::Color> tintColor() const = 0;
    virtual void setTintColor(std::optional<ui::Color> color) = 0;
    virtual NavigationItemState state() const = 0;
    virtual void setState(NavigationItemState state) = 0;
    // Shows the colour without storing it as the item's own.
    virtual void applyTintColor(std::optional<ui::Color> color) = 0;
};

} // namespace pellwyn
