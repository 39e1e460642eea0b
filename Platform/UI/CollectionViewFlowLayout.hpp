// Items of one size in lines that fill the collection view across its scroll direction, line after
// line along it; each section between its insets, with an optional header before and footer after it.
// Subclasses override the attribute methods to move what it places.
#pragma once

#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/UI/CollectionViewLayout.hpp"

namespace ui {

enum class ScrollDirection { vertical, horizontal };

class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    // Between lines (rows of a vertical layout, columns of a horizontal one).
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    // Between items of one line; full lines spread their items to fill the line.
    double minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& inset);
    // Only the length along the scroll direction counts: headers and footers span the whole content across.
    Size headerReferenceSize() const { return headerSize_; }
    void setHeaderReferenceSize(Size size);
    Size footerReferenceSize() const { return footerSize_; }
    void setFooterReferenceSize(Size size);
    ScrollDirection scrollDirection() const { return direction_; }
    void setScrollDirection(ScrollDirection direction);

    void prepare() override;
    Size collectionViewContentSize() const override { return contentSize_; }
    std::vector<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const Rect& rect) const override;
    std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) const override;
    std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForSupplementaryView(const std::string& kind, const IndexPath& indexPath) const override;
    // True when the size changes.
    bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const override;

private:
    template <class T>
    void change(T& field, const T& value);

    Size itemSize_{50, 50};
    double lineSpacing_ = 10;
    double interitemSpacing_ = 10;
    EdgeInsets sectionInset_;
    Size headerSize_;
    Size footerSize_;
    ScrollDirection direction_ = ScrollDirection::vertical;

    Size contentSize_;
    Size preparedBoundsSize_;
    std::vector<CollectionViewLayoutAttributes> items_;
    // Where each section's items start in `items_`.
    std::vector<std::size_t> sectionStarts_;
    std::vector<CollectionViewLayoutAttributes> supplementary_;
};

} // namespace ui
