/*
 * Hands the raw pixels of two bitmaps to the screenshot tools' measure.
 */
#include "Tests/Support/Platform/PixelDifference.hpp"

namespace platform::testing {

pellwyn::tools::Difference bitmapDifference(const ui::Bitmap& expected, const ui::Bitmap& actual,
                                            int threshold) {
    // Both buffers are read with the actual picture's size, so callers must compare sizes first.
    return pellwyn::tools::measureDifference(expected.data(), actual.data(), actual.width(),
                                             {0, 0, actual.width(), actual.height()}, threshold);
}

} // namespace platform::testing
