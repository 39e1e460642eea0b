#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"

#include "Sources/Common/Appearance/Palette.hpp"

namespace pellwyn {

SwitchCollectionViewCell::SwitchCollectionViewCell(const ui::Rect& frame) : IconCollectionViewCell(frame) {
    setupSwitch();
}

void SwitchCollectionViewCell::setupSwitch() {
    // The switch lives inside this cell, so the cell outlives every action it sends.
    switcher_->addAction([this](ui::Control&) { toggle(); }, ui::ControlEvent::valueChanged);
    switcher_->setOnTintColor(palette::settingsTurquoise());
    switcher_->setTintColor(palette::settingsTurquoise());
    placeAccessory(switcher_);
}

void SwitchCollectionViewCell::toggle() {
    if (onToggle) {
        onToggle(switcher_->isOn());
    }
}

} // namespace pellwyn
