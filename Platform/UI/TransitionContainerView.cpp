#include "Platform/UI/TransitionContainerView.hpp"

namespace ui {

void TransitionContainerView::boundsSizeDidChange() {
    const auto children = subviews();
    for (const auto& subview : children) {
        if (subview->owner()) {
            subview->setFrame(bounds());
        }
    }
}

} // namespace ui
