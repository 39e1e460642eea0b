// How a presented screen covers its presenter.
#pragma once

namespace ui {

enum class ModalPresentationStyle {
    // Covers the window; the presenter's views leave it once the presentation is over.
    fullScreen,
    // Covers the window over the presenter, which stays in place (and is told nothing).
    overFullScreen,
    // Covers the presentation context over the presenter, which stays in place (and is told nothing).
    overCurrentContext,
};

} // namespace ui
