// Makes a window a tweak window: shaking it (F12 on a desktop) opens the tweaks panel over everything and
// shaking again closes it. Only an enabled store, as in debug builds, opens a panel.
#pragma once

#include "Platform/Sdk/TweakPanel.hpp"
#include "Platform/Sdk/TweakStore.hpp"
#include "Platform/UI/Window.hpp"

#include <memory>

namespace sdk {

class TweakWindow : public std::enable_shared_from_this<TweakWindow> {
public:
    // Takes over the window's shake handler; keep the result alive as long as the window.
    static std::shared_ptr<TweakWindow> make(std::shared_ptr<ui::Window> window,
                                             std::shared_ptr<TweakStore> store);
    TweakWindow(const TweakWindow&) = delete;
    TweakWindow& operator=(const TweakWindow&) = delete;

    const std::shared_ptr<TweakStore>& store() const { return store_; }
    // The open panel; null while none is shown.
    const std::shared_ptr<TweakPanel>& panel() const { return panel_; }

    void showPanel();
    void hidePanel();
    void togglePanel();

private:
    TweakWindow(std::weak_ptr<ui::Window> window, std::shared_ptr<TweakStore> store);

    std::weak_ptr<ui::Window> window_;
    std::shared_ptr<TweakStore> store_;
    std::shared_ptr<TweakPanel> panel_;
    // The panel closed last, kept until the next show or close: its own close button may be the caller.
    std::shared_ptr<TweakPanel> closed_;
};

} // namespace sdk
