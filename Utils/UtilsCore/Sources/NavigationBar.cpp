/*
 * Lays out up to three items in a bar with constraints and hands them its tint. Setting an item,
 * the insets or the spacing stores the value and runs layoutItems, which puts each present item's
 * view in again with new constraints and ends with the tint pass. A background change needs only
 * updateBackground, and a tint change only updateItemsTintColor.
 */
#include "Utils/UtilsCore/Sources/NavigationBar.hpp"

#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewExtensions.hpp"

#include <utility>
#include <vector>

namespace pellwyn {

using ui::LayoutConstraint;
using ui::LayoutTerm;

NavigationBar::NavigationBar(const ui::Rect& frame) : ui::View(frame) {
    setUp();
}

void NavigationBar::setUp() {
    setTintColor(ui::Color::black());
    const auto bar = anchors();
    anchor(effectsView_, *this, {.top = bar.top, .bottom = bar.bottom, .left = bar.left, .right = bar.right});
    anchor(separator_, *this,
           {.bottom = bar.bottom, .left = bar.left, .right = bar.right, .heightConstant = 1});
    layoutItems();
    updateBackground();
}

void NavigationBar::setBackground(const Background& background) {
    background_ = background;
    updateBackground();
}

void NavigationBar::updateBackground() {
    if (const auto* style = std::get_if<ui::BlurEffectStyle>(&background_)) {
        effectsView_->setEffect(*style);
        setBackgroundColor(ui::Color::clear());
    } else {
        // Dropping the effect is what ends an earlier blur when the background becomes a plain
        // colour.
        effectsView_->setEffect(std::nullopt);
        setBackgroundColor(std::get<ui::Color>(background_));
    }
}

void NavigationBar::setTitleItem(std::shared_ptr<NavigationItem> item) {
    replace(titleItem_, std::move(item));
}

void NavigationBar::setLeftItem(std::shared_ptr<NavigationItem> item) {
    replace(leftItem_, std::move(item));
}

void NavigationBar::setRightItem(std::shared_ptr<NavigationItem> item) {
    replace(rightItem_, std::move(item));
}

void NavigationBar::replace(std::shared_ptr<NavigationItem>& slot, std::shared_ptr<NavigationItem> item) {
    // The slot holds the new item before the old view goes, so passing the same item again takes
    // its view out and layoutItems adds it back.
    const auto old = std::exchange(slot, std::move(item));
    if (old) {
        old->view()->removeFromSuperview();
    }
    layoutItems();
}

void NavigationBar::setContentInsets(const ui::EdgeInsets& insets) {
    contentInsets_ = insets;
    layoutItems();
}

void NavigationBar::setMinimumItemSpacing(double spacing) {
    minimumItemSpacing_ = spacing;
    layoutItems();
}

std::optional<ui::Color> NavigationBar::titleColor() const {
    return titleItem_ ? titleItem_->tintColor() : std::nullopt;
}

void NavigationBar::setTitleColor(std::optional<ui::Color> color) {
    if (titleItem_) {
        titleItem_->setTintColor(color);
    }
    // With the colour set to none, the layout's closing tint pass gives the title the bar's tint
    // again. Without a title item the colour is dropped.
    setTitleItem(titleItem_);
}

void NavigationBar::setTintColor(std::optional<ui::Color> color) {
    ui::View::setTintColor(color);
    updateItemsTintColor();
}

void NavigationBar::updateItemsTintColor() {
    for (const auto* item : {&leftItem_, &rightItem_, &titleItem_}) {
        // applyTintColor leaves the item's own tint empty, so later passes still reach it;
        // setTintColor would make the bar's tint its own and cut it off from them.
        if (*item && !(*item)->tintColor()) {
            (*item)->applyTintColor(tintColor());
        }
    }
}

void NavigationBar::layoutItems() {
    const ui::EdgeInsets insets = contentInsets_;
    const double spacing = minimumItemSpacing_;
    const double heightOffset = -(insets.top + insets.bottom);
    // With insets of 10 above and 4 below in a bar 44 high, the band is 30 high and its centre
    // lies 3 below the bar's.
    const double centerOffset = (insets.top - insets.bottom) / 2;
    const auto bar = anchors();

    // Taking the view out first ends every constraint an earlier layout made for it.
    const auto place = [this](ui::View& view, const std::shared_ptr<ui::View>& shared, double resistance) {
        view.setContentCompressionResistancePriority(resistance, ui::LayoutAxis::horizontal);
        view.removeFromSuperview();
        addSubview(shared);
        view.setTranslatesAutoresizingMaskIntoConstraints(false);
        return view.anchors();
    };
    // Items are centred in the band between the top and bottom insets and never taller than it.
    const auto inBand = [&](const ui::LayoutAnchors& item) {
        return std::vector{item.height <= LayoutTerm(bar.height) + heightOffset,
                           item.centerY == LayoutTerm(bar.centerY) + centerOffset};
    };

    // The title goes in before the side items because their constraints refer to its anchors;
    // taking its view out afterwards would end those constraints.
    const auto titleView = titleItem_ ? titleItem_->view() : nullptr;
    if (titleView) {
        // Low resistance here against required for the side items means a long title is squeezed
        // before they are.
        const auto title = place(*titleView, titleView, ui::LayoutPriority::defaultLow);
        auto constraints = inBand(title);
        // Centring is only a wish: if the left item ends at 100 and the spacing is 10, a title 120
        // wide that would be centred from 100 to 220 moves to 110 to 230.
        constraints.push_back(
            (title.centerX == LayoutTerm(bar.centerX))->withPriority(ui::LayoutPriority::defaultLow));
        constraints.push_back(title.left >= LayoutTerm(bar.left) + insets.left);
        constraints.push_back(title.right <= LayoutTerm(bar.right) - insets.right);
        LayoutConstraint::activate(constraints);
    }
    if (const auto leftView = leftItem_ ? leftItem_->view() : nullptr) {
        const auto left = place(*leftView, leftView, ui::LayoutPriority::required);
        auto constraints = inBand(left);
        constraints.push_back(left.left == LayoutTerm(bar.left) + insets.left);
        // Without a title the item may reach towards the bar's far edge, less the spacing.
        const ui::LayoutAnchor limit = titleView ? titleView->anchors().left : bar.right;
        constraints.push_back(left.right <= LayoutTerm(limit) - spacing);
        LayoutConstraint::activate(constraints);
    }
    if (const auto rightView = rightItem_ ? rightItem_->view() : nullptr) {
        const auto right = place(*rightView, rightView, ui::LayoutPriority::required);
        auto constraints = inBand(right);
        constraints.push_back(right.right == LayoutTerm(bar.right) - insets.right);
        const ui::LayoutAnchor limit = titleView ? titleView->anchors().right : bar.left;
        constraints.push_back(right.left >= LayoutTerm(limit) + spacing);
        LayoutConstraint::activate(constraints);
    }
    for (const auto* item : {&titleItem_, &leftItem_, &rightItem_}) {
        if (*item) {
            (*item)->view()->layoutIfNeeded();
        }
    }
    updateItemsTintColor();
}

bool NavigationBar::pointInside(ui::Point point, const ui::Event* event) const {
    // This test comes first, so the part of an item's tap area that reaches beyond the bar takes
    // no touches.
    if (!bounds().contains(point)) {
        return false;
    }
    if (!passInsideTouches_) {
        return true;
    }
    for (const auto* item : {&titleItem_, &leftItem_, &rightItem_}) {
        if (!*item) {
            continue;
        }
        const auto view = (*item)->view();
        if (view->pointInside(convert(point, view.get()), event)) {
            return true;
        }
    }
    return false;
}

} // namespace pellwyn
