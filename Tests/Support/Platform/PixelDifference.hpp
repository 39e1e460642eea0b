// How far apart two whole bitmaps of one size are, by the rule the screenshot tools use.
#pragma once

#include "Platform/Render/Bitmap.hpp"
#include "tools/Pictures/PixelDifference.hpp"

namespace platform::testing {

// Every pixel of two bitmaps of one size, measured as tools/Pictures/PixelDifference.hpp does: a pixel
// counts as differing when a channel (alpha too) moves more than `threshold` levels.
pellwyn::tools::Difference bitmapDifference(const ui::Bitmap& expected, const ui::Bitmap& actual,
                                            int threshold = pellwyn::tools::visibleDifference);

} // namespace platform::testing
