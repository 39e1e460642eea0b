// A settings row with a switch on its right; it tells `onToggle` of every flip the player makes.
#pragma once

#include "Platform/UI/Switch.hpp"
#include "Sources/Scenes/Settings/View/IconCollectionViewCell.hpp"

#include <functional>
#include <memory>

namespace pellwyn {

class SwitchCollectionViewCell : public IconCollectionViewCell {
public:
    explicit SwitchCollectionViewCell(const ui::Rect& frame = {});

    // Hears the switch's new state after each flip by the player; setting the switch from code says
    // nothing. Without it, flips are ignored.
    std::function<void(bool isOn)> onToggle;

    const std::shared_ptr<ui::Switch>& switcher() const { return switcher_; }

    // The switch's action.
    void toggle();

private:
    void setupSwitch();

    std::shared_ptr<ui::Switch> switcher_ = std::make_shared<ui::Switch>();
};

} // namespace pellwyn
