// The screen every screen of the game derives from: a full-screen background behind its content, a hook
// for its first appearance, a transitioning delegate it keeps alive, no status bar or home indicator, and
// portrait only.
#pragma once

#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Sources/Common/Controller/Background.hpp"

#include <memory>

namespace pellwyn {

class BaseViewController : public ui::ViewController {
public:
    explicit BaseViewController(Background background);
    // White.
    BaseViewController();

    // The first subview of the view, filling it; it shows an image background.
    const std::shared_ptr<ui::ImageView>& backgroundView() const { return backgroundView_; }

    // The platform holds the transitioning delegate weakly; this keeps it alive and installs it.
    const std::shared_ptr<ui::ViewControllerTransitioningDelegate>& strongTransitioningDelegate() const {
        return strongTransitioningDelegate_;
    }
    void setStrongTransitioningDelegate(std::shared_ptr<ui::ViewControllerTransitioningDelegate> delegate);

    // Applied when the view loads; a later change shows after `updateBackground`.
    const Background& background() const { return background_; }
    void setBackground(Background background) { background_ = std::move(background); }
    void updateBackground();

    bool isFirstAppeared() const { return isFirstAppeared_; }

    bool prefersStatusBarHidden() const override { return true; }
    bool prefersHomeIndicatorAutoHidden() const override { return true; }
    ui::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return ui::InterfaceOrientation::portrait | ui::InterfaceOrientation::portraitUpsideDown;
    }

protected:
    // Runs once, at the end of the first appearance, with its animated flag.
    virtual void viewDidFirstAppear(bool /*animated*/) {}

    // Subclasses call these first and add their views afterwards, so the background stays behind them.
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<ui::ImageView> backgroundView_ = std::make_shared<ui::ImageView>();
    std::shared_ptr<ui::ViewControllerTransitioningDelegate> strongTransitioningDelegate_;
    Background background_;
    bool isFirstAppeared_ = false;
};

} // namespace pellwyn
