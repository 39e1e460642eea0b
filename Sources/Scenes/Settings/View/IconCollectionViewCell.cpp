/*
 * Lays out what the settings rows have in common. The constructor styles the label and then has
 * setupViews pin icon and title; a derived row adds its right-hand view through placeAccessory,
 * once this constructor has run. Content comes later through setState, which prepareForReuse also
 * uses to clear the row.
 */
#include "Sources/Scenes/Settings/View/IconCollectionViewCell.hpp"

#include "Platform/UI/LayoutConstraint.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Sources/Common/Appearance/Palette.hpp"

namespace pellwyn {

namespace {

constexpr double iconLeft = 40;
constexpr double titleLeft = 80;
// In a row 375 points wide the title runs from 80 to 300, and an accessory ends at 330.
constexpr double titleRight = 75;
// Equal to SettingsViewController::rowHeight. The title hangs from the top while icon and
// accessory are centred, so a change to one height without the other puts them out of line.
constexpr double titleHeight = 60;
constexpr double accessoryRight = 45;

} // namespace

IconCollectionViewCell::IconCollectionViewCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {
    titleLabel_->setTextAlignment(ui::TextAlignment::left);
    titleLabel_->setFont(font::montserrat(18, ui::FontWeight::light));
    titleLabel_->setTextColor(palette::settingsTurquoise());
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setBaselineAdjustment(ui::BaselineAdjustment::alignCenters);
    iconView_->setContentMode(ui::ContentMode::center);
    setupViews();
}

void IconCollectionViewCell::setupViews() {
    const auto& content = contentView();
    content->setBackgroundColor(ui::Color::clear());
    content->addSubview(iconView_);
    content->addSubview(titleLabel_);
    // Left on, the autoresizing mask would add constraints of its own that conflict with those
    // below.
    iconView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    titleLabel_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto box = content->anchors();
    const auto icon = iconView_->anchors();
    const auto title = titleLabel_->anchors();
    ui::LayoutConstraint::activate({
        icon.left == box.left + iconLeft,
        icon.centerY == box.centerY,
        title.left == box.left + titleLeft,
        title.top == box.top,
        title.right == box.right - titleRight,
        title.height == titleHeight,
    });
}

void IconCollectionViewCell::placeAccessory(const std::shared_ptr<ui::View>& accessory) {
    const auto& content = contentView();
    // The accessory must be in the content view before its constraints are activated, as they tie
    // it to that view.
    content->addSubview(accessory);
    accessory->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto box = content->anchors();
    const auto edges = accessory->anchors();
    ui::LayoutConstraint::activate({
        edges.centerY == box.centerY,
        edges.right == box.right - accessoryRight,
    });
}

void IconCollectionViewCell::setState(State state) {
    // Stored first and read back from `state_` below, because the parameter is empty after the
    // move.
    state_ = std::move(state);
    iconView_->setImage(state_.icon);
    titleLabel_->setText(state_.title);
}

void IconCollectionViewCell::prepareForReuse() {
    ui::CollectionViewCell::prepareForReuse();
    setState({});
}

} // namespace pellwyn
