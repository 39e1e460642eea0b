/*
 * Builds the tile and its icon view once, then draws the rotator through updateIcon, which the
 * constructor calls so that a new cell is complete.
 */
#include "Sources/Scenes/Game/Board/Items/BoardRotatorCell.hpp"

#include "Sources/Scenes/Game/Board/Items/DirectionAngle.hpp"

#include <string>

namespace pellwyn {

BoardRotatorCell::BoardRotatorCell(const Rotator& rotator)
    : BoardCell(0.8), iconView_(std::make_shared<ui::ImageView>()), rotator_(rotator) {
    imageView().setImage(ui::Image::named("tool_background"));
    placeIcon(imageView(), iconView_);
    updateIcon();
}

// Takes angle and picture from the same stored rotator, so one call is enough after setRotator.
void BoardRotatorCell::updateIcon() {
    iconView_->setTransform(ui::AffineTransform::rotation(angle(rotator_.direction)));
    iconView_->setImage(ui::Image::named(std::string(rotator_.imageName())));
}

} // namespace pellwyn
