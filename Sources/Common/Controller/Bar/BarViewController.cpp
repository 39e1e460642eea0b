/*
 * Lays out a bar and a content view, keeping the bar's height at barHeight_ plus the top safe-area
 * inset. Loading builds both sets of constraints; each setter rebuilds its own set, and a layout
 * pass rebuilds the bar's only after a change. Both builders deactivate their previous set first,
 * so old and new constraints never conflict.
 */
#include "Sources/Common/Controller/Bar/BarViewController.hpp"

#include "Sources/Common/Controller/Bar/NavigationBarFactory.hpp"

namespace pellwyn {

BarViewController::BarViewController(bool isContentViewFullscreen, Background background)
    : BaseViewController(std::move(background)), navigationBar_(makeNavigationBar()),
      isContentViewFullscreen_(isContentViewFullscreen) {}

void BarViewController::setBarHeight(double height) {
    barHeight_ = height;
    // Before loading only the value is kept, and viewDidLoad() builds from it.
    if (isViewLoaded()) {
        makeBarConstraints();
    }
}

void BarViewController::setContentViewFullscreen(bool fullscreen) {
    isContentViewFullscreen_ = fullscreen;
    if (isViewLoaded()) {
        makeContentConstraints();
    }
}

double BarViewController::topInset() const {
    // Call this only once the view is loaded, since viewIfLoaded() is used directly.
    return viewIfLoaded()->safeAreaInsets().top;
}

void BarViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    auto& root = *view();
    root.setClipsToBounds(true);
    root.addSubview(contentView_);
    // Added after the content, so the bar lies over it when the content is fullscreen. Both views
    // must be in the root before the constraints that tie them are activated.
    root.addSubview(navigationBar_);
    makeContentConstraints();
    auto insets = navigationBar_->contentInsets();
    insets.top = topInset();
    navigationBar_->setContentInsets(insets);
    makeBarConstraints();
}

void BarViewController::viewDidLayoutSubviews() {
    BaseViewController::viewDidLayoutSubviews();
    // The bar follows the safe area; nothing is redone while the inset stays, so a still screen costs
    // nothing between frames.
    auto insets = navigationBar_->contentInsets();
    const double top = topInset();
    // back() is the height constraint, so makeBarConstraints() must keep it last. With a bar
    // height of 44 and an inset of 20 it holds 64; an inset of 47 rebuilds it as 91.
    if (insets.top == top && !barConstraints_.empty() &&
        barConstraints_.back()->constant() == barHeight_ + top) {
        return;
    }
    insets.top = top;
    navigationBar_->setContentInsets(insets);
    makeBarConstraints();
}

void BarViewController::makeBarConstraints() {
    ui::LayoutConstraint::deactivate(barConstraints_);
    auto& root = *view();
    navigationBar_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto bar = navigationBar_->anchors();
    const auto edges = root.anchors();
    barConstraints_ = {
        bar.top == edges.top,
        bar.left == edges.left,
        bar.right == edges.right,
        bar.height == barHeight_ + topInset(),
    };
    ui::LayoutConstraint::activate(barConstraints_);
}

void BarViewController::makeContentConstraints() {
    ui::LayoutConstraint::deactivate(contentConstraints_);
    auto& root = *view();
    contentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto content = contentView_->anchors();
    const auto edges = root.anchors();
    // Content below the bar is tied to the bar's bottom edge, so it follows a new bar height
    // without being rebuilt.
    contentConstraints_ = {
        isContentViewFullscreen_ ? content.top == edges.top : content.top == navigationBar_->anchors().bottom,
        content.left == edges.left,
        content.right == edges.right,
        content.bottom == edges.bottom,
    };
    ui::LayoutConstraint::activate(contentConstraints_);
}

} // namespace pellwyn
