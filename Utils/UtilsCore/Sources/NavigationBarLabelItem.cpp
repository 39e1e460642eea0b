/*
 * Wraps a label as a bar item whose text colour depends on both tint and state. Every later colour
 * change goes through showTextColor, which falls back to opaque black for none.
 */
#include "Utils/UtilsCore/Sources/NavigationBarLabelItem.hpp"

namespace pellwyn {

namespace {

// What a label shows when it is given no colour.
constexpr ui::Color defaultTextColor{0, 0, 0, 1};

} // namespace

NavigationBarLabelItem::NavigationBarLabelItem(std::shared_ptr<ui::Label> label)
    : label_(label ? std::move(label) : std::make_shared<ui::Label>()) {
    tintColor_ = label_->textColor();
}

NavigationBarLabelItem::NavigationBarLabelItem(std::optional<std::string> text, ui::Color textColor,
                                               const ui::Font& font)
    : label_(std::make_shared<ui::Label>()) {
    label_->setText(std::move(text));
    label_->setFont(font);
    label_->setTextColor(textColor);
    label_->setLineBreakMode(ui::LineBreakMode::byTruncatingTail);
    label_->setBaselineAdjustment(ui::BaselineAdjustment::alignCenters);
    label_->setAdjustsFontSizeToFitWidth(true);
    tintColor_ = textColor;
}

void NavigationBarLabelItem::setTintColor(std::optional<ui::Color> color) {
    // The tint is stored even while disabled, when applyTintColor shows nothing; setState brings
    // it out once the item is enabled.
    tintColor_ = color;
    applyTintColor(color);
}

void NavigationBarLabelItem::setState(NavigationItemState state) {
    state_ = state;
    // Disabling leaves tintColor_ untouched, so the own colour is still there to return to.
    showTextColor(state == NavigationItemState::disabled ? std::optional(disabledColor_) : tintColor_);
}

void NavigationBarLabelItem::applyTintColor(std::optional<ui::Color> color) {
    // The bar's tint pass reaches disabled items too, and without this return it would paint over
    // the disabled colour.
    if (state_ == NavigationItemState::disabled) {
        return;
    }
    showTextColor(color);
}

void NavigationBarLabelItem::setDisabledColor(ui::Color color) {
    disabledColor_ = color;
    if (state_ == NavigationItemState::disabled) {
        showTextColor(color);
    }
}

void NavigationBarLabelItem::showTextColor(std::optional<ui::Color> color) {
    label_->setTextColor(color.value_or(defaultTextColor));
}

} // namespace pellwyn
