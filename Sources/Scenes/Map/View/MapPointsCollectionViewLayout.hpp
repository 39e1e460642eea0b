// The map's zigzag: one point per row from the bottom up, each a square a little taller than its row,
// left of the middle on even rows and right of it on odd ones, under a footer that ends the map at its top.
#pragma once

#include "Sources/Scenes/Map/View/YReversedCollectionLayout.hpp"

namespace pellwyn {

class MapPointsCollectionViewLayout : public YReversedCollectionLayout {
public:
    // Below the last row, before the footer.
    static constexpr double bottomSectionInset = 50;

    MapPointsCollectionViewLayout();

    // 1.275 on a phone (squares overlap their neighbours' rows), 1 elsewhere.
    const double itemSizeScale;
    // Centres stand at this part of the width on even rows, and at 1 minus it on odd rows.
    const double itemCenterOffsetRatio = 0.3347;
    // Rows are this part of the width high.
    const double itemSizeRatio = 0.152;

    // Invalidates, then sizes rows and the footer for the available width: rows W × 0.152 W, the footer
    // W × W / 1.1; without room, 1 × 1 items and the footer as it was.
    void invalidateLayout() override;
    // The sizing part alone, which marks the layout only when a size changes.
    void updateSizes();

    std::optional<ui::CollectionViewLayoutAttributes>
    layoutAttributesForItemAtIndexPath(const ui::IndexPath& indexPath) const override;
    // Every element whose placed frame meets the rectangle, squares reaching past their rows included.
    std::vector<ui::CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const ui::Rect& rect) const override;

    // A point's attributes placed as its square; headers and footers unchanged.
    ui::CollectionViewLayoutAttributes placed(const ui::CollectionViewLayoutAttributes& attributes) const;
};

} // namespace pellwyn
