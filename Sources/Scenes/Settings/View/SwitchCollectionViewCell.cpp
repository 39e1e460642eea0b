#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"

#include "Platform/UI/LayoutConstraint.hpp"

namespace pellwyn {

namespace {

constexpr double switchRight = 45;

} // namespace

SwitchCollectionViewCell::SwitchCollectionViewCell(const ui::Rect& frame) : IconCollectionViewCell(frame) {
    setupSwitch();
}

void SwitchCollectionViewCell::setupSwitch() {
    // The switch lives inside this cell, so the cell outlives every action it sends.
    switcher_->addAction([this](ui::Control&) { toggle(); }, ui::ControlEvent::valueChanged);
    switcher_->setOnTintColor(settingsTurquoise);
    switcher_->setTintColor(settingsTurquoise);
    const auto& content = contentView();
    content->addSubview(switcher_);
    switcher_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto box = content->anchors();
    const auto control = switcher_->anchors();
    ui::LayoutConstraint::activate({
        control.centerY == box.centerY,
        control.right == box.right - switchRight,
    });
}

void SwitchCollectionViewCell::toggle() {
    if (onToggle) {
        onToggle(switcher_->isOn());
    }
}

} // namespace pellwyn
