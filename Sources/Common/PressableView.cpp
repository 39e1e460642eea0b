/*
 * Animates the content between full size and 0.9 of it as presses start and end, and resets it
 * without animation when presses do not show.
 */
#include "Sources/Common/PressableView.hpp"

namespace pellwyn {

void PressableView::setPressed(bool pressed) {
    ui::View& content = pressedContent();
    if (!isPressable()) {
        content.setTransform(ui::AffineTransform::identity());
        return;
    }
    const double scale = pressed ? pressedScale : 1.0;
    ui::View::animate(pressDuration, 0, {},
                      [&content, scale] { content.setTransform(ui::AffineTransform::scale(scale)); });
}

} // namespace pellwyn
