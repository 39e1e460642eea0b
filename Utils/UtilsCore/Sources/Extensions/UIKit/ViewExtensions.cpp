/*
 * Adds views to a superview and ties them in place with constraints. `anchor` does the work: it
 * moves the view, switches it to constraint layout and activates one constraint for each field
 * that is set. `pinToEdges` fills in the four edge fields from the superview and goes through
 * `anchor`.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewExtensions.hpp"

namespace pellwyn {

void addSubviews(ui::View& superview, const std::vector<std::shared_ptr<ui::View>>& views) {
    for (const auto& view : views) {
        superview.addSubview(view);
    }
}

void anchor(const std::shared_ptr<ui::View>& view, ui::View& superview, const Anchoring& anchoring) {
    if (!view) {
        return;
    }
    // Joining the superview comes before any constraint is activated, since the anchors on both
    // sides must share an ancestor by then.
    view->removeFromSuperview();
    superview.addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);

    const auto a = view->anchors();
    const auto activate = [](const std::shared_ptr<ui::LayoutConstraint>& constraint) {
        constraint->setActive(true);
    };
    const auto& m = anchoring.margins;
    const auto& i = anchoring.insets;
    if (anchoring.top) {
        // Margins and insets simply add up: a top margin of 8 and inset of 4 put the view 12 below
        // the anchor.
        activate(a.top == ui::LayoutTerm(*anchoring.top) + (m.top + i.top));
    }
    if (anchoring.left) {
        activate(a.left == ui::LayoutTerm(*anchoring.left) + (m.left + i.left));
    }
    if (anchoring.bottom) {
        // Subtracted, so the same 8 and 4 at the bottom end the view 12 above its anchor.
        activate(a.bottom == ui::LayoutTerm(*anchoring.bottom) - (m.bottom + i.bottom));
    }
    if (anchoring.right) {
        activate(a.right == ui::LayoutTerm(*anchoring.right) - (m.right + i.right));
    }
    if (anchoring.width) {
        activate(a.width == ui::LayoutTerm(*anchoring.width));
    }
    if (anchoring.height) {
        activate(a.height == ui::LayoutTerm(*anchoring.height));
    }
    if (anchoring.widthConstant) {
        activate(a.width == *anchoring.widthConstant);
    }
    if (anchoring.heightConstant) {
        activate(a.height == *anchoring.heightConstant);
    }
    if (anchoring.centerX) {
        activate(a.centerX == ui::LayoutTerm(*anchoring.centerX));
    }
    if (anchoring.centerY) {
        activate(a.centerY == ui::LayoutTerm(*anchoring.centerY));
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
