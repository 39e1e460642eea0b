/*
 * Builds the hints button's picture and badge once, in the constructor; after that only the number
 * changes, through setHints, which keeps the stored count and the label's text together.
 */
#include "Sources/Scenes/Game/View/GameHintsButton.hpp"

#include "Assets.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"

#include <string>

namespace pellwyn {

namespace {

std::shared_ptr<ui::Label> makeHintsLabel() {
    auto label = std::make_shared<ui::Label>();
    label->setTextAlignment(ui::TextAlignment::center);
    label->setFont(font::montserrat(15, ui::FontWeight::semibold));
    label->setTextColor(palette::ink());
    label->setNumberOfLines(1);
    // With a single line, a long number shrinks to fit the badge instead of being cut off.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setBaselineAdjustment(ui::BaselineAdjustment::alignCenters);
    return label;
}

} // namespace

GameHintsButton::GameHintsButton()
    : hintsLabel_(makeHintsLabel()),
      badgeView_(std::make_shared<ui::ImageView>(ui::Image::named(asset::image::hintsBadge))) {
    setImage(ui::Image::named(asset::image::hintsIcon));
    addSubview(badgeView_);
    badgeView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The badge is 35 by 25 with its centre 7.5 inside the button's right edge, so it reaches 10
    // beyond that edge (17.5 less 7.5).
    ui::LayoutConstraint::activate({
        badgeView_->anchors().width == badgeSize.width,
        badgeView_->anchors().height == badgeSize.height,
        badgeView_->anchors().bottom == anchors().centerY + 2.5,
        badgeView_->anchors().centerX == anchors().right - 7.5,
    });
    pinEdges(*badgeView_, hintsLabel_, {0, 10, 0, 10});
}

void GameHintsButton::setHints(std::int64_t hints) {
    hints_ = hints;
    hintsLabel_->setText(std::to_string(hints));
}

} // namespace pellwyn
