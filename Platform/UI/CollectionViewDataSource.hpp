// What a collection view asks of the object that holds its data: how many items, and the views for them.
#pragma once

#include "Platform/UI/IndexPath.hpp"

#include <memory>
#include <string>

namespace ui {

class CollectionView;
class CollectionViewCell;
class CollectionReusableView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSections(CollectionView& /*collectionView*/) { return 1; }
    virtual int numberOfItemsInSection(CollectionView& collectionView, int section) = 0;
    // A cell for the item, usually dequeued from the collection view and filled in.
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& collectionView,
                                                                       const IndexPath& indexPath) = 0;
    // A header, footer or other supplementary view the layout places; none by default.
    virtual std::shared_ptr<CollectionReusableView>
    viewForSupplementaryElement(CollectionView& /*collectionView*/, const std::string& /*kind*/,
                                const IndexPath& /*indexPath*/) {
        return nullptr;
    }
};

} // namespace ui
