/*
 * Connects a window's shake to a tweaks panel laid over its bounds. The shake handler and the
 * panel's close callback hold this object only weakly, so once it is gone a shake does nothing.
 */
#include "Platform/Sdk/TweakWindow.hpp"

namespace sdk {

std::shared_ptr<TweakWindow> TweakWindow::make(std::shared_ptr<ui::Window> window,
                                               std::shared_ptr<TweakStore> store) {
    // The constructor is private, which make_shared could not reach.
    auto tweakWindow = std::shared_ptr<TweakWindow>(new TweakWindow(window, std::move(store)));
    if (window) {
        std::weak_ptr<TweakWindow> weak = tweakWindow;
        window->onShake = [weak] {
            if (auto self = weak.lock()) {
                self->togglePanel();
            }
        };
    }
    return tweakWindow;
}

TweakWindow::TweakWindow(std::weak_ptr<ui::Window> window, std::shared_ptr<TweakStore> store)
    : window_(std::move(window)), store_(std::move(store)) {}

void TweakWindow::showPanel() {
    auto window = window_.lock();
    if (panel_ || !window || !store_ || !store_->isEnabled()) {
        return;
    }
    closed_.reset();
    std::weak_ptr<TweakWindow> weak = weak_from_this();
    panel_ = TweakPanel::make(store_, [weak] {
        if (auto self = weak.lock()) {
            self->hidePanel();
        }
    });
    panel_->setFrame(window->bounds());
    window->addSubview(panel_);
}

void TweakWindow::hidePanel() {
    if (!panel_) {
        return;
    }
    closed_ = std::move(panel_);
    panel_.reset();
    // panel_ is already null here, so a hidePanel call made during the removal returns at once.
    closed_->removeFromSuperview();
}

void TweakWindow::togglePanel() {
    if (panel_) {
        hidePanel();
    } else {
        showPanel();
    }
}

} // namespace sdk
