// The game's navigation stack: no bar and no swipe back; its top screen decides the status bar, rotation
// and orientations.
#pragma once

#include "Platform/UI/NavigationController.hpp"

#include <memory>

namespace pellwyn {

class BaseNavigationController : public ui::NavigationController {
public:
    explicit BaseNavigationController(std::shared_ptr<ui::ViewController> root);

    // The platform holds the delegate weakly; this keeps it alive and installs it.
    const std::shared_ptr<ui::NavigationControllerDelegate>& strongDelegate() const {
        return strongDelegate_;
    }
    void setStrongDelegate(std::shared_ptr<ui::NavigationControllerDelegate> delegate);

    bool prefersStatusBarHidden() const override;
    bool shouldAutorotate() const override;
    ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool prefersHomeIndicatorAutoHidden() const override { return true; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<ui::NavigationControllerDelegate> strongDelegate_;
};

} // namespace pellwyn
