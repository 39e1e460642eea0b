/*
 * Puts a background behind a screen's content and tells subclasses about the first appearance. The
 * image view is pinned at load whatever the background is, and `updateBackground` then either
 * shows it or hides it and colours the root view.
 */
#include "Sources/Common/Controller/BaseViewController.hpp"

#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"

namespace pellwyn {

BaseViewController::BaseViewController(Background background) : background_(std::move(background)) {}

BaseViewController::BaseViewController() : BaseViewController(Background::color(ui::Color::whiteColor())) {}

void BaseViewController::setStrongTransitioningDelegate(
    std::shared_ptr<ui::ViewControllerTransitioningDelegate> delegate) {
    strongTransitioningDelegate_ = std::move(delegate);
    setTransitioningDelegate(strongTransitioningDelegate_);
}

void BaseViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    backgroundView_->setContentMode(ui::ContentMode::scaleAspectFill);
    pinEdges(*view(), backgroundView_);
    updateBackground();
}

void BaseViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    if (!isFirstAppeared_) {
        // Set before the hook runs, so the hook already reads `isFirstAppeared()` as true and
        // cannot be entered a second time.
        isFirstAppeared_ = true;
        viewDidFirstAppear(animated);
    }
}

// Each branch sets both the root's colour and the image view's visibility, so nothing of the
// previous kind stays on show. Going from image to colour, the old picture remains set but hidden.
void BaseViewController::updateBackground() {
    const auto& root = view();
    if (const auto* image = std::get_if<Background::Image>(&background_.value)) {
        root->setBackgroundColor(ui::Color::clear());
        backgroundView_->setHidden(false);
        backgroundView_->setImage(image->image);
    } else if (const auto* color = std::get_if<Background::Color>(&background_.value)) {
        root->setBackgroundColor(color->color);
        backgroundView_->setHidden(true);
    } else {
        root->setBackgroundColor(ui::Color::clear());
        backgroundView_->setHidden(true);
    }
}

} // namespace pellwyn
