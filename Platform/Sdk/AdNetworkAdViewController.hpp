// The ad network's full-screen ad: a playing "video" with a countdown, a close button and a tap-through.
#pragma once

#include "Platform/Sdk/AdNetworkPlayback.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Platform/UI/Window.hpp"

#include <memory>

namespace ui {
class Button;
class Label;
} // namespace ui

namespace sdk {

// One screen serves one playback, fixed at construction. The playback must not be null, as the
// methods use it unchecked.
class AdNetworkAdViewController final : public ui::ViewController {
public:
    explicit AdNetworkAdViewController(std::shared_ptr<AdNetworkPlayback> playback);

    const std::shared_ptr<AdNetworkPlayback>& playback() const { return playback_; }
    // What the countdown shows ("15", ...; "" once the ad has ended).
    std::string countdownText() const;
    // Null until viewDidLoad() has made it, as is the video view.
    const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<ui::View>& videoView() const { return videoView_; }

    bool prefersStatusBarHidden() const override { return true; }
    bool prefersHomeIndicatorAutoHidden() const override { return true; }

protected:
    std::shared_ptr<ui::View> loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // Brings the countdown, footage and progress bar in line with the playback; runs once at load
    // and then from the frame callback.
    void update();
    void close();

    // Shared ownership, so the playback lasts at least as long as the screen that reads it.
    std::shared_ptr<AdNetworkPlayback> playback_;
    // The views from here to the progress fill are created in viewDidLoad() and null before it.
    std::shared_ptr<ui::View> videoView_;
    std::shared_ptr<ui::Label> kindLabel_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> captionLabel_;
    std::shared_ptr<ui::Label> countdownLabel_;
    std::shared_ptr<ui::View> countdownBadge_;
    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<ui::View> progressTrack_;
    std::shared_ptr<ui::View> progressFill_;
    // Held from viewDidAppear() to viewWillDisappear().
    ui::Window::FrameObserver frames_;
};

} // namespace sdk
