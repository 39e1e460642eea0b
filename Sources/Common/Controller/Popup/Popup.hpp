// A screen shown over a dim: its content screen sits in a centred panel of fixed size on the panel's
// background picture, or fills the whole screen.
#pragma once

#include "Platform/UI/ImageView.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"

#include <memory>
#include <variant>

namespace pellwyn {

class Popup : public BaseViewController {
public:
    // How large the panel is.
    struct ContentSize {
        struct Custom {
            ui::Size size;
            bool operator==(const Custom&) const = default;
        };
        // 315 × 434 points.
        struct Small {
            bool operator==(const Small&) const = default;
        };
        // No panel: the content fills the screen.
        struct Fullscreen {
            bool operator==(const Fullscreen&) const = default;
        };

        std::variant<Custom, Small, Fullscreen> value = Small{};

        static ContentSize custom(ui::Size size) { return {Custom{size}}; }
        static ContentSize small() { return {Small{}}; }
        static ContentSize fullscreen() { return {Fullscreen{}}; }

        // The panel's size; 0 × 0 for a full-screen popup, which has none.
        ui::Size size() const;
        bool isFullscreen() const { return std::holds_alternative<Fullscreen>(value); }

        bool operator==(const ContentSize&) const = default;
    };

    static constexpr ui::Size smallSize{315, 434};
    // The dim behind the panel.
    static constexpr double dimAlpha = 0.5;

    // A panel popup is presented over the current context with the popup transition; a full-screen one
    // keeps the platform's presentation.
    Popup(std::shared_ptr<ui::ViewController> contentViewController, ContentSize contentSize);

    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const ContentSize& contentSize() const { return contentSize_; }
    const std::shared_ptr<ui::ImageView>& popupView() const { return popupView_; }
    const std::shared_ptr<ui::ViewController>& contentViewController() const {
        return contentViewController_;
    }

protected:
    void viewDidLoad() override;

private:
    const std::shared_ptr<ui::View> contentView_ = std::make_shared<ui::View>();
    const ContentSize contentSize_;
    const std::shared_ptr<ui::ImageView> popupView_;
    const std::shared_ptr<ui::ViewController> contentViewController_;
};

} // namespace pellwyn
