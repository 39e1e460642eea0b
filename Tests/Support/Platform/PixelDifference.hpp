// How far apart two pictures of one size are.
#pragma once

#include "Platform/Render/Bitmap.hpp"

namespace platform::testing {

// The largest difference of any colour channel (red, green or blue) at any pixel, 0 to 255.
int largestDifference(const ui::Bitmap& a, const ui::Bitmap& b);

} // namespace platform::testing
