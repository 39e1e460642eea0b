/*
 * Wraps a view as a bar item, creating an empty view when given null.
 */
#include "Utils/UtilsCore/Sources/NavigationBarViewItem.hpp"

namespace pellwyn {

NavigationBarViewItem::NavigationBarViewItem(std::shared_ptr<ui::View> view, StateHandler stateHandler)
    : stateHandler(std::move(stateHandler)), view_(view ? std::move(view) : std::make_shared<ui::View>()) {}

void NavigationBarViewItem::setTintColor(std::optional<ui::Color> color) {
    tintColor_ = color;
    applyTintColor(color);
}

void NavigationBarViewItem::setState(NavigationItemState state) {
    // The state is stored first, so a handler that asks the item sees the new one; calling an
    // empty handler would throw.
    state_ = state;
    if (stateHandler) {
        stateHandler(*this, state);
    }
}

void NavigationBarViewItem::applyTintColor(std::optional<ui::Color> color) {
    view_->setTintColor(color);
}

} // namespace pellwyn
