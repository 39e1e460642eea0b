/*
 * Wraps a button as a bar item, with the title, images, font and enabled state kept in the button
 * itself and only the item's own tint and the fallback font stored beside it. Construction fills
 * the button, then sizes it and turns its touches off; adding a target turns them on.
 */
#include "Utils/UtilsCore/Sources/NavigationBarButtonItem.hpp"

namespace pellwyn {

// ownFont_ is read while the button is still untouched, so setFont can return to that font later.
// It relies on button_ being declared before ownFont_, as members are initialised in that order.
NavigationBarButtonItem::NavigationBarButtonItem(ui::ButtonType type, std::shared_ptr<const ui::Image> image,
                                                 std::shared_ptr<const ui::Image> highlightedImage,
                                                 std::optional<std::string> title,
                                                 std::optional<ui::Font> font)
    : button_(std::make_shared<ExtendedButton>(type)), ownFont_(button_->titleLabel()->font()) {
    button_->setTitle(std::move(title), ui::ControlStates::normal);
    button_->setImage(std::move(image), ui::ControlStates::normal);
    button_->setImage(std::move(highlightedImage), ui::ControlStates::highlighted);
    setFont(std::move(font));
    setUp();
}

void NavigationBarButtonItem::setUp() {
    button_->setTapAreaInsets(tapAreaInsets);
    // Sizing has to follow the title, images and font, since they decide the fitting size.
    button_->sizeToFit();
    button_->setTitleColor(ui::Color::darkGray(), ui::ControlStates::disabled);
    button_->setUserInteractionEnabled(false);
}

void NavigationBarButtonItem::setTintColor(std::optional<ui::Color> color) {
    tintColor_ = color;
    // With none, the button stays without a tint until the bar's next tint pass supplies one.
    applyTintColor(color);
}

NavigationItemState NavigationBarButtonItem::state() const {
    return button_->isEnabled() ? NavigationItemState::enabled : NavigationItemState::disabled;
}

void NavigationBarButtonItem::setState(NavigationItemState state) {
    button_->setEnabled(state == NavigationItemState::enabled);
}

void NavigationBarButtonItem::applyTintColor(std::optional<ui::Color> color) {
    button_->setTintColor(color);
    // The title colour is set for the normal state alone, so the grey chosen in setUp for the
    // disabled state survives every tint pass.
    button_->setTitleColor(color, ui::ControlStates::normal);
}

std::optional<ui::Font> NavigationBarButtonItem::font() const {
    if (const auto& label = button_->titleLabel()) {
        return label->font();
    }
    return std::nullopt;
}

void NavigationBarButtonItem::setFont(std::optional<ui::Font> font) {
    if (const auto& label = button_->titleLabel()) {
        label->setFont(font.value_or(ownFont_));
    }
}

std::optional<std::string> NavigationBarButtonItem::title() const {
    return button_->title(ui::ControlStates::normal);
}

void NavigationBarButtonItem::setTitle(std::optional<std::string> title) {
    button_->setTitle(std::move(title), ui::ControlStates::normal);
}

std::shared_ptr<const ui::Image> NavigationBarButtonItem::image() const {
    return button_->image(ui::ControlStates::normal);
}

void NavigationBarButtonItem::setImage(std::shared_ptr<const ui::Image> image) {
    button_->setImage(std::move(image), ui::ControlStates::normal);
}

std::shared_ptr<const ui::Image> NavigationBarButtonItem::highlightedImage() const {
    return button_->image(ui::ControlStates::highlighted);
}

void NavigationBarButtonItem::setHighlightedImage(std::shared_ptr<const ui::Image> image) {
    button_->setImage(std::move(image), ui::ControlStates::highlighted);
}

} // namespace pellwyn
