/*
 * Hangs an arrow on the shared icon row; the fade is set on the content view, so icon, title and
 * arrow dim together to 0.5 and return to 1.0.
 */
#include "Sources/Scenes/Settings/View/ExpandCollectionViewCell.hpp"

#include "Assets.hpp"

namespace pellwyn {

ExpandCollectionViewCell::ExpandCollectionViewCell(const ui::Rect& frame)
    : IconCollectionViewCell(frame),
      arrowView_(std::make_shared<ui::ImageView>(ui::Image::named(asset::image::settingsArrow))) {
    placeAccessory(arrowView_);
}

void ExpandCollectionViewCell::setHighlighted(bool highlighted) {
    IconCollectionViewCell::setHighlighted(highlighted);
    contentView()->setAlpha(highlighted ? highlightedAlpha : 1.0);
}

} // namespace pellwyn
