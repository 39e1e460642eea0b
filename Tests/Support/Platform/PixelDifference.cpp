#include "Tests/Support/Platform/PixelDifference.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform::testing {

int largestDifference(const ui::Bitmap& a, const ui::Bitmap& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.argb(x, y), q = b.argb(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                largest = std::max(largest, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                                     static_cast<int>((q >> shift) & 0xFF)));
            }
        }
    }
    return largest;
}

} // namespace platform::testing
