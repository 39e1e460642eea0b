// A navigation bar item around any view; its owner decides what a state change looks like through
// `stateHandler`, and the item only ever touches the view's tint colour.
#pragma once

#include "Utils/UtilsCore/Sources/NavigationItem.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace pellwyn {

class NavigationBarViewItem : public NavigationItem {
public:
    using StateHandler = std::function<void(NavigationBarViewItem&, NavigationItemState)>;

    // The handler is not called here.
    explicit NavigationBarViewItem(std::shared_ptr<ui::View> view, StateHandler stateHandler = nullptr);

    std::shared_ptr<ui::View> view() const override { return view_; }
    std::optional<ui::Color> tintColor() const override { return tintColor_; }
    void setTintColor(std::optional<ui::Color> color) override;
    NavigationItemState state() const override { return state_; }
    // Calls the handler on every write, also of the same state.
    void setState(NavigationItemState state) override;
    // Sets the view's tint colour.
    void applyTintColor(std::optional<ui::Color> color) override;

    // Told of every state write with the item and the new state; held strongly, so it should reach the
    // item through its argument.
    StateHandler stateHandler;

private:
    NavigationItemState state_ = NavigationItemState::enabled;
    std::optional<ui::Color> tintColor_;
    std::shared_ptr<ui::View> view_;
};

} // namespace pellwyn
