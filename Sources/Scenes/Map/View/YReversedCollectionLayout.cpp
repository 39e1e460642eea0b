/*
 * Mirrors the flow layout vertically by converting at its border: rectangles asked for go in
 * turned over, and frames found come back turned over.
 */
#include "Sources/Scenes/Map/View/YReversedCollectionLayout.hpp"

namespace pellwyn {

// In content 1000 high, a rectangle at y 100 with height 50 moves to 1000 − 150 = 850; turning
// that over gives 100 again.
ui::Rect YReversedCollectionLayout::reversedRect(const ui::Rect& rect) const {
    const double height = collectionViewContentSize().height;
    return ui::Rect::make(rect.origin.x, height - rect.maxY(), rect.size.width, rect.size.height);
}

ui::CollectionViewLayoutAttributes
YReversedCollectionLayout::reversed(const ui::CollectionViewLayoutAttributes& attributes) const {
    auto copy = attributes;
    copy.frame = reversedRect(attributes.frame);
    return copy;
}

std::optional<ui::CollectionViewLayoutAttributes>
YReversedCollectionLayout::layoutAttributesForItemAtIndexPath(const ui::IndexPath& indexPath) const {
    auto attributes = CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes) {
        return std::nullopt;
    }
    return reversed(*attributes);
}

std::vector<ui::CollectionViewLayoutAttributes>
YReversedCollectionLayout::layoutAttributesForElementsInRect(const ui::Rect& rect) const {
    // The flow layout knows only its own top-down coordinates, so the query must be turned over
    // too, or it would return elements from the opposite end.
    auto found = CollectionViewFlowLayout::layoutAttributesForElementsInRect(reversedRect(rect));
    for (auto& attributes : found) {
        attributes = reversed(attributes);
    }
    return found;
}

} // namespace pellwyn
