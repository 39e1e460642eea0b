// Adding views and pinning them with constraints in one call:
//
//     anchor(separator, *bar, {.bottom = bar->anchors().bottom, .left = bar->anchors().left,
//                              .right = bar->anchors().right, .heightConstant = 1});
//     pinToEdges(content, *container);
#pragma once

#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/UI/LayoutConstraint.hpp"
#include "Platform/UI/View.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace pellwyn {

// What `anchor` ties the view to; each present field makes one constraint. Edges are moved inwards by
// margins + insets (top and left down and right, bottom and right up and left).
struct Anchoring {
    std::optional<ui::LayoutAnchor> top = std::nullopt;
    std::optional<ui::LayoutAnchor> bottom = std::nullopt;
    std::optional<ui::LayoutAnchor> left = std::nullopt;
    std::optional<ui::LayoutAnchor> right = std::nullopt;
    std::optional<ui::LayoutAnchor> width = std::nullopt;
    std::optional<ui::LayoutAnchor> height = std::nullopt;
    std::optional<double> widthConstant = std::nullopt;
    std::optional<double> heightConstant = std::nullopt;
    std::optional<ui::LayoutAnchor> centerX = std::nullopt;
    std::optional<ui::LayoutAnchor> centerY = std::nullopt;
    ui::EdgeInsets margins = {};
    ui::EdgeInsets insets = {};
};

// Adds each view as a subview, in order.
void addSubviews(ui::View& superview, const std::vector<std::shared_ptr<ui::View>>& views);

// Moves the view into the superview (out of any other first), hands its placement to constraints, and
// activates one constraint per present field, in the order top, left, bottom, right, width, height, width
// constant, height constant, centre x, centre y.
void anchor(const std::shared_ptr<ui::View>& view, ui::View& superview, const Anchoring& anchoring);

// Anchors the view's four edges to the superview's, moved inwards by the insets.
void pinToEdges(const std::shared_ptr<ui::View>& view, ui::View& superview,
                const ui::EdgeInsets& insets = {});

} // namespace pellwyn
