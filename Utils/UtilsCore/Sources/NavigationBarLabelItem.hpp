// A navigation bar item showing one line of text: in its own tint colour (or the bar's) while enabled, in
// `disabledColor` while disabled; the bar's tint never reaches a disabled label.
#pragma once

#include "Platform/UI/Font.hpp"
#include "Platform/UI/Label.hpp"
#include "Utils/UtilsCore/Sources/NavigationItem.hpp"

#include <memory>
#include <optional>
#include <string>

namespace pellwyn {

class NavigationBarLabelItem : public NavigationItem {
public:
    // Wraps the label as it is; its text colour becomes the item's own tint colour.
    explicit NavigationBarLabelItem(std::shared_ptr<ui::Label> label);
    // A one-line label in that colour (kept as the item's own tint), truncating its tail and shrinking its
    // font to fit its width.
    NavigationBarLabelItem(std::optional<std::string> text, ui::Color textColor, const ui::Font& font);

    const std::shared_ptr<ui::Label>& label() const { return label_; }

    std::shared_ptr<ui::View> view() const override { return label_; }
    std::optional<ui::Color> tintColor() const override { return tintColor_; }
    void setTintColor(std::optional<ui::Color> color) override;
    NavigationItemState state() const override { return state_; }
    void setState(NavigationItemState state) override;
    // Leaves a disabled label alone.
    void applyTintColor(std::optional<ui::Color> color) override;

    ui::Color disabledColor() const { return disabledColor_; }
    // Shows at once only while disabled.
    void setDisabledColor(ui::Color color);

private:
    void showTextColor(std::optional<ui::Color> color);

    std::optional<ui::Color> tintColor_;
    ui::Color disabledColor_ = ui::Color::darkGray();
    NavigationItemState state_ = NavigationItemState::enabled;
    std::shared_ptr<ui::Label> label_;
};

} // namespace pellwyn
