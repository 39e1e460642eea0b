/*
 * Splits the look over two nested views: the content view is the part that shrinks under a finger,
 * and the image view inside it carries the picture and the turn. Setup builds both once, and
 * update redraws from the stored figure. The touch handlers pass each event to the control first
 * and then switch the pressed state.
 */
#include "Sources/Scenes/Game/Board/Items/FigureView.hpp"

#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Scenes/Game/Board/Items/DirectionAngle.hpp"
#include "Sources/Scenes/Game/Board/Items/FigureSkin.hpp"

#include <string>

namespace pellwyn {

namespace {

// The content's share of the view's width and height: a view 100 wide gets content 82.5 wide.
constexpr double contentPart = 0.825;

} // namespace

FigureView::FigureView(const Figure& figure)
    : ui::Control(ui::Rect{}), figure_(figure), contentView_(std::make_shared<ui::View>()),
      imageView_(std::make_shared<ui::ImageView>()) {
    setup();
}

void FigureView::setup() {
    // Touches pass through the content to the control itself, which is where they are handled.
    contentView_->setUserInteractionEnabled(false);
    addSubview(contentView_);
    contentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto content = contentView_->anchors();
    const auto view = anchors();
    ui::LayoutConstraint::activate({
        content.centerX == view.centerX,
        content.centerY == view.centerY,
        content.width == view.width * contentPart,
        content.height == view.height * contentPart,
    });
    imageView_->setContentMode(ui::ContentMode::scaleAspectFit);
    pinEdges(*contentView_, imageView_);
    update();
}

void FigureView::update() {
    imageView_->setImage(ui::Image::named(std::string(imageName(skin(figure_.id)))));
    // The turn goes on the image view, so it does not mix with the scaling of the content view.
    imageView_->setTransform(ui::AffineTransform::rotation(angle(figure_.direction)));
}

void FigureView::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
    ui::Control::touchesBegan(touches, event);
    setPressed(true);
}

void FigureView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    ui::Control::touchesEnded(touches, event);
    setPressed(false);
}

void FigureView::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
    ui::Control::touchesCancelled(touches, event);
    setPressed(false);
}

} // namespace pellwyn
