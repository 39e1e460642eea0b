/*
 * Gives a layout that places nothing and never reacts to new bounds, for subclasses to override,
 * and marks layouts for measuring again.
 */
#include "Platform/UI/CollectionViewLayout.hpp"

#include "Platform/UI/CollectionView.hpp"

namespace ui {

CollectionViewLayout::~CollectionViewLayout() = default;

std::vector<CollectionViewLayoutAttributes>
CollectionViewLayout::layoutAttributesForElementsInRect(const Rect& /*rect*/) const {
    return {};
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewLayout::layoutAttributesForItemAtIndexPath(const IndexPath& /*indexPath*/) const {
    return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewLayout::layoutAttributesForSupplementaryView(const std::string& /*kind*/,
                                                           const IndexPath& /*indexPath*/) const {
    return std::nullopt;
}

void CollectionViewLayout::invalidateLayout() {
    setNeedsPrepare();
}

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const Rect& /*newBounds*/) const {
    return false;
}

// Measures nothing itself, so several changes before the next layout pass can share one prepare.
// The flag is set even without a collection view, which keeps changes made before one is attached
// from being missed.
void CollectionViewLayout::setNeedsPrepare() {
    needsPrepare_ = true;
    if (collectionView_) {
        collectionView_->setNeedsLayout();
    }
}

} // namespace ui
