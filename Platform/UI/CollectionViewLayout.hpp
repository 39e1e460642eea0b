// Places the elements of a collection view. Subclasses measure in `prepare` and answer where each element
// goes; a layout serves one collection view at a time.
#pragma once

#include "Platform/UI/CollectionViewLayoutAttributes.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ui {

class CollectionView;

class CollectionViewLayout {
public:
    CollectionViewLayout() = default;
    virtual ~CollectionViewLayout();
    CollectionViewLayout(const CollectionViewLayout&) = delete;
    CollectionViewLayout& operator=(const CollectionViewLayout&) = delete;

    // The collection view laid out, if any.
    CollectionView* collectionView() const { return collectionView_; }

    // Measures; the collection view calls it before asking anything else after an invalidation.
    virtual void prepare() {}
    virtual Size collectionViewContentSize() const { return {}; }
    // Every element whose frame meets the rectangle (content coordinates), cells and supplementary views.
    virtual std::vector<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const Rect& rect) const;
    virtual std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) const;
    virtual std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForSupplementaryView(const std::string& kind, const IndexPath& indexPath) const;

    // Forgets the measurements: the collection view prepares the layout again on its next layout pass.
    // Only the collection view is marked for layout, never its ancestors.
    virtual void invalidateLayout();
    // Whether new bounds (a new size, or a scroll) need new measurements; by default never.
    virtual bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const;

    // Whether `prepare` must run before the layout is asked again.
    bool needsPrepare() const { return needsPrepare_; }

protected:
    // What `invalidateLayout` does, for setters: they mark the layout without calling back into a
    // subclass's `invalidateLayout` (which may itself call those setters).
    void setNeedsPrepare();

private:
    friend class CollectionView;
    CollectionView* collectionView_ = nullptr;
    bool needsPrepare_ = true;
};

} // namespace ui
