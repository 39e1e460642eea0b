#include "Sources/Scenes/Settings/View/ExpandCollectionViewCell.hpp"

#include "Assets.hpp"
#include "Platform/UI/LayoutConstraint.hpp"

namespace pellwyn {

namespace {

constexpr double arrowRight = 45;

} // namespace

ExpandCollectionViewCell::ExpandCollectionViewCell(const ui::Rect& frame)
    : IconCollectionViewCell(frame),
      arrowView_(std::make_shared<ui::ImageView>(ui::Image::named(asset::image::settingsArrow))) {
    const auto& content = contentView();
    content->addSubview(arrowView_);
    arrowView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto box = content->anchors();
    const auto arrow = arrowView_->anchors();
    ui::LayoutConstraint::activate({
        arrow.centerY == box.centerY,
        arrow.right == box.right - arrowRight,
    });
}

void ExpandCollectionViewCell::setHighlighted(bool highlighted) {
    IconCollectionViewCell::setHighlighted(highlighted);
    contentView()->setAlpha(highlighted ? highlightedAlpha : 1.0);
}

} // namespace pellwyn
