/*
 * Turns a plain vertical flow of full-width rows into a zigzag of squares. Invalidation derives
 * the row and footer sizes from the available width; the flow layout then places the rows, the
 * base class turns them upside down, and placed() replaces each row's frame by a square on the
 * same vertical centre. Both attribute queries go through placed(), so a single item and a whole
 * rectangle agree on where a point stands.
 */
#include "Sources/Scenes/Map/View/MapPointsCollectionViewLayout.hpp"

#include "Utils/UtilsCore/Sources/Environment.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/SizeExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/CollectionViewExtensions.hpp"

#include <algorithm>

namespace pellwyn {

namespace {

constexpr double mapFooterAspectRatio = 1.1;

bool isSectionSupplementary(const ui::CollectionViewLayoutAttributes& attributes) {
    return attributes.representedElementKind == ui::CollectionElementKind::sectionHeader ||
           attributes.representedElementKind == ui::CollectionElementKind::sectionFooter;
}

} // namespace

// No spacing is left between rows, so the distance between neighbouring centres is exactly the
// item height that updateSizes() sets.
MapPointsCollectionViewLayout::MapPointsCollectionViewLayout()
    : itemSizeScale(Environment::isPhone() ? 1.275 : 1.0) {
    setMinimumLineSpacing(0);
    setMinimumInteritemSpacing(0);
    setSectionInset({0, 0, bottomSectionInset, 0});
}

void MapPointsCollectionViewLayout::invalidateLayout() {
    YReversedCollectionLayout::invalidateLayout();
    updateSizes();
}

// An available width of 400 gives rows of 400 × 60.8 and a footer about 363.6 high.
void MapPointsCollectionViewLayout::updateSizes() {
    const ui::Size available = availableSize(*this);
    if (isEmpty(available)) {
        setItemSize({1, 1});
        return;
    }
    const double width = available.width;
    setFooterReferenceSize({width, width / mapFooterAspectRatio});
    setItemSize({width, itemSizeRatio * width});
}

// Only the frame's vertical centre is taken from the input; the rest comes from the width and the
// item height. At width 400 on a phone the side is 60.8 × 1.275 = 77.52, and the centre is at x =
// 133.88 for row 0 and 266.12 for row 1.
ui::CollectionViewLayoutAttributes
MapPointsCollectionViewLayout::placed(const ui::CollectionViewLayoutAttributes& attributes) const {
    if (isSectionSupplementary(attributes)) {
        return attributes;
    }
    auto copy = attributes;
    const double width = availableSize(*this).width;
    const double side = itemSize().height * itemSizeScale;
    const double ratio =
        attributes.indexPath.row() % 2 == 0 ? itemCenterOffsetRatio : 1 - itemCenterOffsetRatio;
    const ui::Point center{width * ratio, attributes.frame.midY()};
    copy.frame = ui::Rect::make(center.x - side / 2, center.y - side / 2, side, side);
    return copy;
}

std::optional<ui::CollectionViewLayoutAttributes>
MapPointsCollectionViewLayout::layoutAttributesForItemAtIndexPath(const ui::IndexPath& indexPath) const {
    auto attributes = YReversedCollectionLayout::layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes) {
        return std::nullopt;
    }
    return placed(*attributes);
}

std::vector<ui::CollectionViewLayoutAttributes>
MapPointsCollectionViewLayout::layoutAttributesForElementsInRect(const ui::Rect& rect) const {
    // A square taller than its row reaches into the rows beside it: ask for those rows too, then keep what
    // is really there, so a point at the edge of the view shows as soon as any of it does.
    const double reach = std::max(0.0, itemSize().height * (itemSizeScale - 1) / 2);
    // At width 400 on a phone the reach is 60.8 × 0.275 / 2 = 8.36 at both ends; with a scale of 1
    // it is 0 and the query stays as asked.
    const ui::Rect wider =
        ui::Rect::make(rect.origin.x, rect.origin.y - reach, rect.size.width, rect.size.height + 2 * reach);
    std::vector<ui::CollectionViewLayoutAttributes> found;
    for (const auto& attributes : YReversedCollectionLayout::layoutAttributesForElementsInRect(wider)) {
        auto shown = placed(attributes);
        // The test uses the placed frame against the original rectangle, which drops rows found
        // only because the query was widened.
        if (shown.frame.intersects(rect)) {
            found.push_back(std::move(shown));
        }
    }
    return found;
}

} // namespace pellwyn
