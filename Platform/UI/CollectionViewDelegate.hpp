// What a collection view tells the object that watches it: the scrolling, and the player's touches on
// items.
#pragma once

#include "Platform/UI/IndexPath.hpp"
#include "Platform/UI/ScrollViewDelegate.hpp"

namespace ui {

class CollectionView;

class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // The player tapped the item (again, too, when it already was selected).
    virtual void collectionViewDidSelectItem(CollectionView& /*collectionView*/,
                                             const IndexPath& /*indexPath*/) {}
    // The player's tap on another item (or, with multiple selection, on this one) deselected it.
    virtual void collectionViewDidDeselectItem(CollectionView& /*collectionView*/,
                                               const IndexPath& /*indexPath*/) {}
    // A finger came down on the item, or left it (lifted, or the drag began).
    virtual void collectionViewDidHighlightItem(CollectionView& /*collectionView*/,
                                                const IndexPath& /*indexPath*/) {}
    virtual void collectionViewDidUnhighlightItem(CollectionView& /*collectionView*/,
                                                  const IndexPath& /*indexPath*/) {}
};

} // namespace ui
