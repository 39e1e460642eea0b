// A view that a collection view shows for one element and hands out again for another once it is no
// longer shown (cells, footers).
#pragma once

#include "Platform/UI/CollectionViewLayoutAttributes.hpp"
#include "Platform/UI/View.hpp"

#include <string>

namespace ui {

class CollectionReusableView : public View {
public:
    explicit CollectionReusableView(const Rect& frame = {});

    // The identifier it was registered and dequeued under; empty for a view the collection did not make.
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    // The view is about to show another element: clear what showed the last one.
    virtual void prepareForReuse() {}
    // Takes the place the layout gives it: frame, transform, alpha and hidden flag.
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes);

private:
    friend class CollectionView;
    std::string reuseIdentifier_;
};

} // namespace ui
