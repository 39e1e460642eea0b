#include "Platform/UI/CollectionViewCell.hpp"

namespace ui {

CollectionViewCell::CollectionViewCell(const Rect& frame)
    : CollectionReusableView(frame), contentView_(std::make_shared<View>(Rect{{}, frame.size})) {
    addSubview(contentView_);
}

void CollectionViewCell::prepareForReuse() {
    CollectionReusableView::prepareForReuse();
    setHighlighted(false);
}

void CollectionViewCell::layoutSubviews() {
    CollectionReusableView::layoutSubviews();
    // Size and centre rather than frame, so a transform on the content view (a press effect) survives.
    const Rect b = bounds();
    contentView_->setBounds({contentView_->bounds().origin, b.size});
    contentView_->setCenter({b.midX(), b.midY()});
}

} // namespace ui
