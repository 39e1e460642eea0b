/*
 * Shows a picture in a centred content view and handles touches in two separate ways: the touch
 * overrides switch the pressed state, while a tap recogniser calls onTap.
 */
#include "Sources/Scenes/Game/Board/Items/BoardCell.hpp"

#include "Platform/UI/GestureRecognizer.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"

namespace pellwyn {

namespace {

constexpr double iconPart = 48.0 / 65.0;

} // namespace

BoardCell::BoardCell(double contentSizePart)
    : ui::View(ui::Rect{}), contentView_(std::make_shared<ui::View>()),
      imageView_(std::make_shared<ui::ImageView>()), contentSizePart_(contentSizePart) {
    setup();
}

void BoardCell::setup() {
    // Touches pass through the content view and the pictures inside it and land on the cell
    // itself.
    contentView_->setUserInteractionEnabled(false);
    addSubview(contentView_);
    contentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto content = contentView_->anchors();
    const auto cell = anchors();
    // A part of 0.8 in a cell 50 wide gives content 40 wide, with a margin of 5 on either side.
    ui::LayoutConstraint::activate({
        content.centerX == cell.centerX,
        content.centerY == cell.centerY,
        content.width == cell.width * contentSizePart_,
        content.height == cell.height * contentSizePart_,
    });
    imageView_->setContentMode(ui::ContentMode::scaleAspectFit);
    pinEdges(*contentView_, imageView_);
    // The recogniser lives in the cell, so its action may reach the cell through a plain pointer.
    addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { handleTap(); }));
}

void BoardCell::handleTap() {
    // A cell whose onTap was not set ignores the tap.
    if (onTap) {
        onTap();
    }
}

void BoardCell::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
    ui::View::touchesBegan(touches, event);
    setPressed(true);
}

void BoardCell::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    ui::View::touchesEnded(touches, event);
    setPressed(false);
}

// A touch can be cancelled instead of ended, so both paths must release the cell or it would stay
// pressed.
void BoardCell::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
    ui::View::touchesCancelled(touches, event);
    setPressed(false);
}

void BoardCell::placeIcon(ui::ImageView& imageView, const std::shared_ptr<ui::ImageView>& iconView) {
    iconView->setContentMode(ui::ContentMode::scaleAspectFit);
    // The icon must be in the image view before the constraints are activated, since they need a
    // common ancestor. Its size follows the image view: 65 wide gives an icon 48 wide.
    imageView.addSubview(iconView);
    iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto icon = iconView->anchors();
    const auto image = imageView.anchors();
    ui::LayoutConstraint::activate({
        icon.centerX == image.centerX,
        icon.centerY == image.centerY,
        icon.width == image.width * iconPart,
        icon.height == image.height * iconPart,
    });
}

} // namespace pellwyn
