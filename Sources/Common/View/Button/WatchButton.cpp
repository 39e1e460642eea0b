/*
 * Lays out a popup-styled button whose title stands before its play sign by shifting both with
 * edge insets. Setup takes the title's shift from the sign's width, while the sign's shift depends
 * on the title's width and is worked out again at each layout. The loading flag feeds the same
 * update, so a layout pass while loading keeps the spinner showing.
 */
#include "Sources/Common/View/Button/WatchButton.hpp"

#include "Assets.hpp"
#include "Platform/UI/TextCase.hpp"

namespace pellwyn {

WatchButton::WatchButton(std::shared_ptr<const ui::Image> badge, std::optional<std::string> title)
    : ui::Button(ui::ButtonType::custom, {}),
      loadingView_(std::make_shared<ui::ActivityIndicator>(ui::ActivityIndicator::Style::white)),
      badgeView_(std::make_shared<ui::ImageView>(std::move(badge))) {
    setTitle(title ? std::optional(ui::uppercased(*title)) : std::nullopt);
    setUp();
}

void WatchButton::setLoading(bool loading) {
    isLoading_ = loading;
    updateLoading();
}

void WatchButton::setUp() {
    setExclusiveTouch(true);
    button::applyStyle(*this, button::popupStyle(button::videoFill));
    const auto play = ui::Image::named(asset::image::playIcon);
    setImage(play, ui::ControlStates::normal);
    setImage(play, ui::ControlStates::highlighted);
    // Must follow `applyStyle`, which sets side insets of 10 for the popup radius of 20.
    setContentEdgeInsets(contentInsets);
    const auto& shown = imageView()->image();
    const double w = shown ? shown->size().width : 0;
    // Equal and opposite insets move the title left by the sign's width without narrowing it.
    setTitleEdgeInsets({0, -w, 0, w});

    addSubview(badgeView_);
    badgeView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    loadingView_->setHidesWhenStopped(true);
    addSubview(loadingView_);
    loadingView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        badgeView_->anchors().centerX == anchors().left + badgeCenterInset,
        badgeView_->anchors().centerY == anchors().centerY,
        badgeView_->anchors().width == badgeSide,
        badgeView_->anchors().height == badgeSide,
        loadingView_->anchors().centerX == anchors().centerX,
        loadingView_->anchors().centerY == anchors().centerY,
    });
    updateLoading();
}

void WatchButton::updateLoading() {
    const double t = titleLabel() ? titleLabel()->frame().width() : 0;
    // With a title 100 wide the sign moves 115 right; the title has moved into the sign's old
    // place, so 15 points remain between them.
    setImageEdgeInsets({0, t + imageSpacing, 0, -(t + imageSpacing)});
    const double shown = isLoading_ ? 0 : 1;
    // Alpha hides the sign and the title but keeps their frames, so the title can still be
    // measured.
    imageView()->setAlpha(shown);
    if (titleLabel()) {
        titleLabel()->setAlpha(shown);
    }
    if (isLoading_) {
        loadingView_->startAnimating();
    } else {
        loadingView_->stopAnimating();
    }
}

void WatchButton::layoutSubviews() {
    // Comes first because it gives the title the frame whose width is read next.
    ui::Button::layoutSubviews();
    updateLoading();
}

namespace button {

std::shared_ptr<WatchButton> watch(std::shared_ptr<const ui::Image> badge, std::optional<std::string> title,
                                   ui::Size size) {
    auto button = std::make_shared<WatchButton>(std::move(badge), std::move(title));
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        button->anchors().width == size.width,
        button->anchors().height == size.height,
    });
    return button;
}

} // namespace button

} // namespace pellwyn
