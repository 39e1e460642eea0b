/*
 * Stays out of hit testing itself and hands its size on to the screens inside.
 */
#include "Platform/UI/TransitionContainerView.hpp"

namespace ui {

std::shared_ptr<View> TransitionContainerView::hitTest(Point point, const Event* event) {
    auto hit = View::hitTest(point, event);
    return hit.get() == this ? nullptr : hit;
}

void TransitionContainerView::boundsSizeDidChange() {
    const auto children = subviews();
    for (const auto& subview : children) {
        // Subviews without an owner keep the frame they have.
        if (subview->owner()) {
            subview->setFrame(bounds());
        }
    }
}

} // namespace ui
