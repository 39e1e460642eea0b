// What counts as a visible difference between two screenshots' pixels, shared by the screenshot tools so
// that a driver waiting for a still screen and a test comparing two screens agree.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace pellwyn::tools {

// A channel that moves more than this many levels is a change the eye sees; less is antialiasing noise.
constexpr int visibleDifference = 32;

// The largest difference of any channel of two 0xAARRGGBB pixels.
inline int channelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(
            largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return largest;
}

// A rectangle of a picture, in pixels.
struct Region {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Region&) const = default;
};

// "X,Y,W,H" with a corner at or right of and below the picture's origin and a size; nothing otherwise.
inline std::optional<Region> parseRegion(const char* text) {
    Region region;
    char tail = 0;
    if (std::sscanf(text, "%d,%d,%d,%d%c", &region.x, &region.y, &region.width, &region.height, &tail) != 4 ||
        region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0) {
        return std::nullopt;
    }
    return region;
}

} // namespace pellwyn::tools
