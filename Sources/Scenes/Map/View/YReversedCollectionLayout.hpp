// A flow layout turned upside down: what the flow layout puts first stands at the bottom of the content,
// so the content grows from the bottom up.
#pragma once

#include "Platform/UI/CollectionViewFlowLayout.hpp"

namespace pellwyn {

class YReversedCollectionLayout : public ui::CollectionViewFlowLayout {
public:
    // A copy of the attributes with the frame turned over the content's height.
    virtual ui::CollectionViewLayoutAttributes
    reversed(const ui::CollectionViewLayoutAttributes& attributes) const;

    std::optional<ui::CollectionViewLayoutAttributes>
    layoutAttributesForItemAtIndexPath(const ui::IndexPath& indexPath) const override;
    std::vector<ui::CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const ui::Rect& rect) const override;

protected:
    // A rectangle of the content turned over its height (its own inverse).
    ui::Rect reversedRect(const ui::Rect& rect) const;
};

} // namespace pellwyn
