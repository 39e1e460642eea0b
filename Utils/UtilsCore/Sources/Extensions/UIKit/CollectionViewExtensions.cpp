/*
 * Works out the room a flow layout has for its items and how many fit on a line, from the
 * collection view's bounds and insets. itemsPerLine builds on availableSize, which finds the view
 * through the layout. A layout without a collection view is measured as zero, so these calls need
 * no check beforehand.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/CollectionViewExtensions.hpp"

#include <cmath>
#include <limits>

namespace pellwyn {

void reloadAndLayout(ui::CollectionView& collectionView) {
    // The reload comes first; laying out before it would settle the old content and leave the new
    // for a later pass.
    collectionView.reloadData();
    collectionView.layoutIfNeeded();
}

ui::Size availableSize(const ui::CollectionViewFlowLayout& layout) {
    const auto* collectionView = layout.collectionView();
    return collectionView ? availableSizeIn(layout, *collectionView) : ui::Size{};
}

ui::Size availableSizeIn(const ui::CollectionViewFlowLayout& layout,
                         const ui::CollectionView& collectionView) {
    const ui::Size size = collectionView.bounds().size;
    const ui::EdgeInsets safe = collectionView.safeAreaInsets();
    const ui::EdgeInsets content = collectionView.contentInset();
    const ui::EdgeInsets section = layout.sectionInset();
    // Can go negative when the insets exceed the bounds; itemsPerLine then ends at 0.
    return {size.width - safe.horizontal() - content.horizontal() - section.horizontal(),
            size.height - safe.vertical() - content.vertical() - section.vertical()};
}

ui::EdgeInsets totalInsets(const ui::CollectionViewFlowLayout& layout) {
    const auto* collectionView = layout.collectionView();
    return layout.sectionInset() + (collectionView ? collectionView->contentInset() : ui::EdgeInsets{});
}

bool isVertical(const ui::CollectionViewFlowLayout& layout) {
    return layout.scrollDirection() == ui::ScrollDirection::vertical;
}

int itemsPerLine(const ui::CollectionViewFlowLayout& layout, ui::Size itemSize) {
    const ui::Size available = availableSize(layout);
    const bool vertical = isVertical(layout);
    // Lines run across the scroll direction, so vertical scrolling fills the width.
    const double line = vertical ? available.width : available.height;
    const double item = vertical ? itemSize.width : itemSize.height;
    const double spacing = layout.minimumInteritemSpacing();
    const double step = item + spacing;
    // An item that takes no room would fit without end.
    if (!(step > 0)) {
        return 0;
    }
    // n items need only n − 1 gaps, so one extra gap is added to the line. 320 across with items
    // of 100 and gaps of 10 gives 330 / 110 = 3.
    const double count = std::trunc((line + spacing) / step);
    if (!(count > 0)) {
        return 0;
    }
    // Converting a double beyond the range of int is undefined, so the count saturates first.
    return count < std::numeric_limits<int>::max() ? static_cast<int>(count)
                                                   : std::numeric_limits<int>::max();
}

ui::Point maxContentOffset(const ui::CollectionViewLayout& layout) {
    const ui::Size content = layout.collectionViewContentSize();
    const ui::Size bounds = boundsSize(layout);
    // Negative on an axis where the content is smaller than the bounds: 300 in 500 gives −200.
    // Content insets are not counted.
    return {content.width - bounds.width, content.height - bounds.height};
}

ui::Size boundsSize(const ui::CollectionViewLayout& layout) {
    const auto* collectionView = layout.collectionView();
    return collectionView ? collectionView->bounds().size : ui::Size{};
}

} // namespace pellwyn
