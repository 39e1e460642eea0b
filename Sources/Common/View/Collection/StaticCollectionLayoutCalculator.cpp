/*
 * Settles the two sides independently: with width 80 and no height, items are 80 wide and as tall
 * as the available height.
 */
#include "Sources/Common/View/Collection/StaticCollectionLayoutCalculator.hpp"

#include "Utils/UtilsCore/Sources/Extensions/UIKit/CollectionViewExtensions.hpp"

namespace pellwyn {

ui::Size StaticCollectionLayoutCalculator::itemSize(const ui::CollectionViewFlowLayout& layout) const {
    const ui::Size available = availableSize(layout);
    return {width.value_or(available.width), height.value_or(available.height)};
}

} // namespace pellwyn
