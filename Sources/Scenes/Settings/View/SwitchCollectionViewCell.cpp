#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"

namespace pellwyn {

SwitchCollectionViewCell::SwitchCollectionViewCell(const ui::Rect& frame) : IconCollectionViewCell(frame) {
    setupSwitch();
}

void SwitchCollectionViewCell::setupSwitch() {
    // The switch lives inside this cell, so the cell outlives every action it sends.
    switcher_->addAction([this](ui::Control&) { toggle(); }, ui::ControlEvent::valueChanged);
    switcher_->setOnTintColor(settingsTurquoise);
    switcher_->setTintColor(settingsTurquoise);
    placeAccessory(switcher_);
}

void SwitchCollectionViewCell::toggle() {
    if (onToggle) {
        onToggle(switcher_->isOn());
    }
}

} // namespace pellwyn
