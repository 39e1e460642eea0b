/*
 * Sets the tile picture and lays the sign over it in the constructor; there is no later update
 * step.
 */
#include "Sources/Scenes/Game/Board/Items/BoardGatePlatformCell.hpp"

namespace pellwyn {

BoardGatePlatformCell::BoardGatePlatformCell()
    : BoardCell(0.8), iconView_(std::make_shared<ui::ImageView>(ui::Image::named("gate_platform"))) {
    imageView().setImage(ui::Image::named("tool_background"));
    placeIcon(imageView(), iconView_);
}

} // namespace pellwyn
