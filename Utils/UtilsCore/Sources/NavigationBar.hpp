// The library's bar for the top of a screen: a title in the middle and an item on each side, laid out with
// constraints inside content insets; it hands its tint to items without their own, shows a colour or a
// blur behind them, draws an optional one-point separator along its bottom, and by default lets touches
// that miss every item fall through to the views beneath. Its owner gives it its size.
#pragma once

#include "Platform/UI/View.hpp"
#include "Platform/UI/VisualEffectView.hpp"
#include "Utils/UtilsCore/Sources/NavigationItem.hpp"

#include <memory>
#include <optional>
#include <variant>

namespace pellwyn {

class NavigationBar : public ui::View {
public:
    // A colour of the bar's own, or a blur in the effects view (the bar's own colour then clear).
    using Background = std::variant<ui::Color, ui::BlurEffectStyle>;

    static constexpr ui::EdgeInsets defaultContentInsets{0, 20, 0, 20};
    static constexpr double defaultMinimumItemSpacing = 10;

    explicit NavigationBar(const ui::Rect& frame = {});

    // Whether touches inside the bar that hit no item go through to the views beneath.
    bool passInsideTouches() const { return passInsideTouches_; }
    void setPassInsideTouches(bool passes) { passInsideTouches_ = passes; }
    const Background& background() const { return background_; }
    void setBackground(const Background& background);

    // Setting an item (the same one included) takes the old item's view out and lays every item out again.
    const std::shared_ptr<NavigationItem>& titleItem() const { return titleItem_; }
    void setTitleItem(std::shared_ptr<NavigationItem> item);
    const std::shared_ptr<NavigationItem>& leftItem() const { return leftItem_; }
    void setLeftItem(std::shared_ptr<NavigationItem> item);
    const std::shared_ptr<NavigationItem>& rightItem() const { return rightItem_; }
    void setRightItem(std::shared_ptr<NavigationItem> item);

    // The band the items are laid out in; every write lays them out again.
    ui::EdgeInsets contentInsets() const { return contentInsets_; }
    void setContentInsets(const ui::EdgeInsets& insets);
    // The least gap between a side item and the title; every write lays the items out again.
    double minimumItemSpacing() const { return minimumItemSpacing_; }
    void setMinimumItemSpacing(double spacing);

    const std::shared_ptr<ui::View>& separator() const { return separator_; }
    const std::shared_ptr<ui::VisualEffectView>& effectsView() const { return effectsView_; }
    // The separator's colour; none (the start) leaves it invisible.
    std::optional<ui::Color> separatorColor() const { return separator_->backgroundColor(); }
    void setSeparatorColor(std::optional<ui::Color> color) { separator_->setBackgroundColor(color); }
    // The title item's own tint; a write sets it and then sets the title item again.
    std::optional<ui::Color> titleColor() const;
    void setTitleColor(std::optional<ui::Color> color);

    // Every write, also of the same colour, hands the tint to the items that have none of their own.
    void setTintColor(std::optional<ui::Color> color) override;
    void updateItemsTintColor();
    // Shows the current background.
    void updateBackground();
    // Places every present item again from scratch.
    void layoutItems();

    // Inside the bounds only; there, every touch unless touches pass, else only those some item's view
    // takes (its enlarged tap area included).
    bool pointInside(ui::Point point, const ui::Event* event) const override;

private:
    void setUp();
    void replace(std::shared_ptr<NavigationItem>& slot, std::shared_ptr<NavigationItem> item);

    bool passInsideTouches_ = true;
    Background background_ = ui::Color::whiteColor();
    std::shared_ptr<NavigationItem> titleItem_;
    std::shared_ptr<NavigationItem> leftItem_;
    std::shared_ptr<NavigationItem> rightItem_;
    ui::EdgeInsets contentInsets_ = defaultContentInsets;
    double minimumItemSpacing_ = defaultMinimumItemSpacing;
    std::shared_ptr<ui::View> separator_ = std::make_shared<ui::View>();
    std::shared_ptr<ui::VisualEffectView> effectsView_ = std::make_shared<ui::VisualEffectView>();
};

} // namespace pellwyn
