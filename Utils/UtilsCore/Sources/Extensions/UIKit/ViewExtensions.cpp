#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewExtensions.hpp"

namespace pellwyn {

void addSubviews(ui::View& superview, const std::vector<std::shared_ptr<ui::View>>& views) {
    for (const auto& view : views) {
        superview.addSubview(view);
    }
}

void anchor(const std::shared_ptr<ui::View>& view, ui::View& superview, const AnchorSpec& spec) {
    if (!view) {
        return;
    }
    view->removeFromSuperview();
    superview.addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);

    const auto a = view->anchors();
    const auto activate = [](const std::shared_ptr<ui::LayoutConstraint>& constraint) {
        constraint->setActive(true);
    };
    const auto& m = spec.margins;
    const auto& i = spec.insets;
    if (spec.top) {
        activate(a.top == ui::LayoutTerm(*spec.top) + (m.top + i.top));
    }
    if (spec.left) {
        activate(a.left == ui::LayoutTerm(*spec.left) + (m.left + i.left));
    }
    if (spec.bottom) {
        activate(a.bottom == ui::LayoutTerm(*spec.bottom) - (m.bottom + i.bottom));
    }
    if (spec.right) {
        activate(a.right == ui::LayoutTerm(*spec.right) - (m.right + i.right));
    }
    if (spec.width) {
        activate(a.width == ui::LayoutTerm(*spec.width));
    }
    if (spec.height) {
        activate(a.height == ui::LayoutTerm(*spec.height));
    }
    if (spec.widthConstant) {
        activate(a.width == *spec.widthConstant);
    }
    if (spec.heightConstant) {
        activate(a.height == *spec.heightConstant);
    }
    if (spec.centerX) {
        activate(a.centerX == ui::LayoutTerm(*spec.centerX));
    }
    if (spec.centerY) {
        activate(a.centerY == ui::LayoutTerm(*spec.centerY));
    }
}

void pinToEdges(const std::shared_ptr<ui::View>& view, ui::View& superview, const ui::EdgeInsets& insets) {
    const auto edges = superview.anchors();
    anchor(view, superview,
           {.top = edges.top,
            .bottom = edges.bottom,
            .left = edges.left,
            .right = edges.right,
            .insets = insets});
}

} // namespace pellwyn
