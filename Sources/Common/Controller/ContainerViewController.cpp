/*
 * Keeps one child screen embedded and swaps it on request. A root set before the view loads is
 * only stored; `viewDidLoad` embeds it.
 */
#include "Sources/Common/Controller/ContainerViewController.hpp"

#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

#include <utility>

namespace pellwyn {

ContainerViewController::ContainerViewController(std::shared_ptr<ui::ViewController> rootViewController)
    : rootViewController_(std::move(rootViewController)) {}

void ContainerViewController::setRootViewController(std::shared_ptr<ui::ViewController> root) {
    // The member already holds the new root below, so setting the same screen again is recognised
    // and leaves it embedded.
    auto old = std::exchange(rootViewController_, std::move(root));
    // Only a child of this container leaves it; one that moved elsewhere meanwhile stays where it is.
    if (old && old != rootViewController_ && old->parent() == this) {
        removeFromParentController(*old);
    }
    if (isViewLoaded()) {
        embedRootIfFree();
    }
}

void ContainerViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Replaces the white the base has just applied; calling `updateBackground` later would bring
    // it back.
    view()->setBackgroundColor(ui::Color::clear());
    embedRootIfFree();
}

void ContainerViewController::embedRootIfFree() {
    if (rootViewController_ && rootViewController_->parent() == nullptr) {
        embedChild(shared_from_this(), rootViewController_);
    }
}

} // namespace pellwyn
