/*
 * Swaps an image view's image and, for an animated change to a non-null image, adds a fade
 * transition to its layer.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ImageViewExtensions.hpp"

#include "Platform/UI/LayerTransition.hpp"

namespace pellwyn {

void setImage(ui::ImageView& imageView, std::shared_ptr<const ui::Image> image, bool animated,
              double duration) {
    // Decided before the move below, which leaves `image` null.
    const bool fades = image && animated;
    imageView.setImage(std::move(image));
    if (fades) {
        imageView.layer().addTransition({.type = ui::TransitionType::fade, .duration = duration});
    }
}

} // namespace pellwyn
