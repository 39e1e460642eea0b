#include "Platform/UI/CollectionReusableView.hpp"

namespace ui {

CollectionReusableView::CollectionReusableView(const Rect& frame) : View(frame) {}

void CollectionReusableView::applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes) {
    const Rect frame = attributes.frame.standardized();
    // Size and centre, so that the transform applies about the centre as for any view.
    setBounds({bounds().origin, frame.size});
    setCenter(frame.center());
    setTransform(attributes.transform);
    setAlpha(attributes.alpha);
    setHidden(attributes.hidden);
}

} // namespace ui
