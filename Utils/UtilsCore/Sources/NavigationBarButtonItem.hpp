// A navigation bar item showing an image and/or title button. Its button takes touches only while it has
// a target; its tap area reaches 20 points beyond its frame; a disabled button shows its title in grey.
#pragma once

#include "Platform/UI/Font.hpp"
#include "Platform/UI/Image.hpp"
#include "Utils/UtilsCore/Sources/ExtendedButton.hpp"
#include "Utils/UtilsCore/Sources/NavigationItem.hpp"

#include <memory>
#include <optional>
#include <string>

namespace pellwyn {

class NavigationBarButtonItem : public NavigationItem {
public:
    static constexpr ui::EdgeInsets tapAreaInsets{-20, -20, -20, -20};

    // Without a target the button takes no touches until one is added. No font gives the button's own.
    explicit NavigationBarButtonItem(ui::ButtonType type, std::shared_ptr<const ui::Image> image = nullptr,
                                     std::shared_ptr<const ui::Image> highlightedImage = nullptr,
                                     std::optional<std::string> title = std::nullopt,
                                     std::optional<ui::Font> font = std::nullopt);
    // As above, then the action is added for touch up inside when both a target and an action are given.
    template <class T, class Action>
    NavigationBarButtonItem(ui::ButtonType type, std::shared_ptr<const ui::Image> image,
                            std::shared_ptr<const ui::Image> highlightedImage,
                            std::optional<std::string> title, std::optional<ui::Font> font,
                            const std::shared_ptr<T>& target, Action action)
        : NavigationBarButtonItem(type, std::move(image), std::move(highlightedImage), std::move(title),
                                  std::move(font)) {
        if (target && action) {
            addTarget(target, action, ui::ControlEvent::touchUpInside);
        }
    }

    const std::shared_ptr<ExtendedButton>& button() const { return button_; }

    std::shared_ptr<ui::View> view() const override { return button_; }
    std::optional<ui::Color> tintColor() const override { return tintColor_; }
    void setTintColor(std::optional<ui::Color> color) override;
    // The button's enabled flag.
    NavigationItemState state() const override;
    void setState(NavigationItemState state) override;
    // Tints the button and colours its title for the normal state; none clears both.
    void applyTintColor(std::optional<ui::Color> color) override;

    // The title label's font; none gives the button's own.
    std::optional<ui::Font> font() const;
    void setFont(std::optional<ui::Font> font);
    std::optional<std::string> title() const;
    void setTitle(std::optional<std::string> title);
    std::shared_ptr<const ui::Image> image() const;
    void setImage(std::shared_ptr<const ui::Image> image);
    std::shared_ptr<const ui::Image> highlightedImage() const;
    void setHighlightedImage(std::shared_ptr<const ui::Image> image);

    // Adds the pair for the events; the button then takes touches.
    template <class T, class Action>
    void addTarget(const std::shared_ptr<T>& target, Action action,
                   ui::ControlEvents events = ui::ControlEvent::touchUpInside) {
        button_->addTarget(target, action, events);
        button_->setUserInteractionEnabled(true);
    }
    // Removes the pair (all of the target's actions when the action is null); the button takes touches
    // only while some target is left.
    template <class T, class Action>
    void removeTarget(const T* target, Action action,
                      ui::ControlEvents events = ui::ControlEvent::touchUpInside) {
        button_->removeTarget(target, action, events);
        button_->setUserInteractionEnabled(button_->hasTargets());
    }

private:
    void setUp();

    std::optional<ui::Color> tintColor_;
    std::shared_ptr<ExtendedButton> button_;
    ui::Font ownFont_;
};

} // namespace pellwyn
