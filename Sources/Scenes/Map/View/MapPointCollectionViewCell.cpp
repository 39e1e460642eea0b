/*
 * Draws one map point and redraws it whenever the point is set. Setting a point stores it and runs
 * a single update, which first takes away a fly that no longer belongs, then shows nothing, a
 * promotion or a level. Cells are reused, so each of these paths sets both text and picture,
 * leaving nothing from the previous point. Touches only switch the pressed state.
 */
#include "Sources/Scenes/Map/View/MapPointCollectionViewCell.hpp"

#include "Assets.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Extensions/External/VectorAnimationViewFactory.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"

#include <string>

namespace pellwyn {

namespace {

const ui::Color mapLockedNumberColor = ui::Color::rgb255(88, 161, 176);

} // namespace

MapPointCollectionViewCell::MapPointCollectionViewCell(const ui::Rect& frame)
    : ui::CollectionViewCell(frame) {
    label_->setTextAlignment(ui::TextAlignment::center);
    label_->setFont(font::montserrat(Environment::isPad() ? 30 : 22, ui::FontWeight::regular));
    label_->setTextColor(ui::Color::black());
    label_->setNumberOfLines(1);
    label_->setAdjustsFontSizeToFitWidth(true);
    label_->setBaselineAdjustment(ui::BaselineAdjustment::alignCenters);
    iconView_->setContentMode(ui::ContentMode::scaleAspectFill);

    const auto& content = contentView();
    pinEdges(*content, iconView_);
    // Added after the picture, so that the number is drawn over it.
    content->addSubview(label_);
    label_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto number = label_->anchors();
    const auto box = content->anchors();
    ui::LayoutConstraint::activate({
        number.centerX == box.centerX,
        number.centerY == box.centerY,
        number.width == box.width * labelWidthRatio,
        number.height == box.height * labelHeightRatio,
    });
}

void MapPointCollectionViewCell::setPoint(std::optional<MapPoint> point) {
    point_ = std::move(point);
    update();
}

// Promotions and empty cells have no level, so they lose the fly by the same test as a level that
// isn't selected.
void MapPointCollectionViewCell::update() {
    const auto* level = point_ ? point_->asLevel() : nullptr;
    if (!level || !level->isSelected) {
        removeFly();
    }
    if (!point_) {
        label_->setText(std::nullopt);
        iconView_->setImage(nullptr);
        return;
    }
    if (const auto* promotion = point_->asPromotion()) {
        label_->setText(std::nullopt);
        iconView_->setImage(ui::Image::named(mapImage(*promotion)));
        return;
    }
    showLevel(*level);
}

void MapPointCollectionViewCell::showLevel(const MapLevel& level) {
    if (level.isSelected) {
        startFly();
    }
    // Indices start at zero and the shown numbers at one: index 0 reads "1".
    label_->setText(std::to_string(level.index + 1));
    // Colour and picture follow different facts: the colour tells whether the level is available,
    // the picture whether it is solved. The selected level is thus in ink on the unsolved picture.
    label_->setTextColor(level.isAvailable ? palette::ink() : mapLockedNumberColor);
    iconView_->setImage(ui::Image::named(level.level.state == Level::State::solved
                                             ? asset::image::solvedLevel
                                             : asset::image::notSolvedLevel));
}

void MapPointCollectionViewCell::startFly() {
    // removeFly leaves the pointer set, so the superview, not the pointer, tells whether a fly is
    // here. Updating a selected cell again keeps the running animation instead of restarting it.
    if (flyView_ && flyView_->superview() == this) {
        return;
    }
    flyView_ = makeVectorAnimationView(asset::animation::mapFly.path(), ui::VectorAnimationLoopMode::loop);
    flyView_->setContentMode(ui::ContentMode::scaleAspectFit);
    flyView_->play();
    // Goes on the cell itself, not on the content view, which is the part that changes while
    // pressed.
    addSubview(flyView_);
    flyView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto fly = flyView_->anchors();
    const auto content = contentView()->anchors();
    // The fly reaches well above the content: at a height of 100 the centred label is 85 high and
    // starts at 7.5, so the fly, 55 high, spans from -47.5 to 7.5.
    ui::LayoutConstraint::activate({
        fly.width == content.width * flySizeRatio,
        fly.height == content.height * flySizeRatio,
        fly.centerX == anchors().centerX,
        fly.bottom == label_->anchors().top,
    });
}

void MapPointCollectionViewCell::removeFly() {
    if (flyView_) {
        flyView_->removeFromSuperview();
    }
}

void MapPointCollectionViewCell::prepareForReuse() {
    ui::CollectionViewCell::prepareForReuse();
    // Clears text, picture and fly through the usual update before the cell gets its next point.
    setPoint(std::nullopt);
    removeFly();
}

void MapPointCollectionViewCell::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
    ui::CollectionViewCell::touchesBegan(touches, event);
    setPressed(true);
}

void MapPointCollectionViewCell::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    ui::CollectionViewCell::touchesEnded(touches, event);
    setPressed(false);
}

// A touch taken over, for example by scrolling, ends here and not in touchesEnded; without this
// the cell would stay pressed.
void MapPointCollectionViewCell::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
    ui::CollectionViewCell::touchesCancelled(touches, event);
    setPressed(false);
}

} // namespace pellwyn
