// Changing an image view's image with a cross-fade.
#pragma once

#include "Platform/UI/Image.hpp"
#include "Platform/UI/ImageView.hpp"

#include <memory>

namespace pellwyn {

// Sets the image at once; when an image is given and `animated` is set, the change cross-fades over the
// duration (seconds). Clearing the image never animates.
void setImage(ui::ImageView& imageView, std::shared_ptr<const ui::Image> image, bool animated,
              double duration);

} // namespace pellwyn
