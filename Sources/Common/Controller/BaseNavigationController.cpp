/*
 * Runs a navigation stack without its own bar and forwards questions about the status bar and
 * rotation to the top screen. The top is looked up at each question, so the answers follow a push
 * or pop with nothing to update here. An empty stack hides the status bar, refuses rotation and
 * allows all orientations.
 */
#include "Sources/Common/Controller/BaseNavigationController.hpp"

#include "Platform/UI/GestureRecognizer.hpp"

namespace pellwyn {

BaseNavigationController::BaseNavigationController(std::shared_ptr<ui::ViewController> root)
    : ui::NavigationController(std::move(root)) {}

void BaseNavigationController::setStrongDelegate(std::shared_ptr<ui::NavigationControllerDelegate> delegate) {
    strongDelegate_ = std::move(delegate);
    // The parameter is empty after the move, so the member is what gets installed.
    setDelegate(strongDelegate_);
}

void BaseNavigationController::viewDidLoad() {
    ui::NavigationController::viewDidLoad();
    if (auto* swipe = interactivePopGestureRecognizer()) {
        swipe->setEnabled(false);
    }
    setNavigationBarHidden(true, false);
}

void BaseNavigationController::viewWillAppear(bool animated) {
    ui::NavigationController::viewWillAppear(animated);
    // Repeated at each appearance, so a bar shown since loading is hidden again.
    setNavigationBarHidden(true, false);
}

bool BaseNavigationController::prefersStatusBarHidden() const {
    const auto top = topViewController();
    return top ? top->prefersStatusBarHidden() : true;
}

bool BaseNavigationController::shouldAutorotate() const {
    const auto top = topViewController();
    return top ? top->shouldAutorotate() : false;
}

ui::InterfaceOrientationMask BaseNavigationController::supportedInterfaceOrientations() const {
    const auto top = topViewController();
    return top ? top->supportedInterfaceOrientations() : ui::InterfaceOrientation::all;
}

} // namespace pellwyn
