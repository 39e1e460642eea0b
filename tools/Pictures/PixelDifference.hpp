// What counts as a visible difference between two screenshots' pixels: the one rule of the screenshot tools
// and of the tests (through Tests/Support/Platform/PixelDifference.hpp), so that a driver waiting for a still
// screen, a screen test and a render test comparing two pictures agree. Header only: the tools do not link
// the game's libraries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace pellwyn::tools {

// A channel that moves more than this many levels is a change the eye sees; less is antialiasing noise.
constexpr int visibleDifference = 32;

// The largest difference of any channel, alpha too, of two 0xAARRGGBB pixels.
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

// How a region of two pictures of one size differs: how many pixels moved by more than a threshold, by how
// much, and where.
struct Difference {
    std::size_t compared = 0;
    std::size_t differing = 0;
    // The largest move of any channel of any pixel, 0 to 255.
    int largest = 0;
    // Each pixel's largest channel move, summed.
    double total = 0;
    // Around the differing pixels, when there are any.
    Region box;

    double percent() const { return compared ? 100.0 * static_cast<double>(differing) / compared : 0; }
    double mean() const { return compared ? total / compared : 0; }
};

// Compares `area` of two pictures given as rows of `width` 0xAARRGGBB pixels; the area lies inside them.
inline Difference measureDifference(const std::uint32_t* expected, const std::uint32_t* actual, int width,
                                    Region area, int threshold = visibleDifference) {
    Difference difference;
    int minX = area.x + area.width, minY = area.y + area.height, maxX = -1, maxY = -1;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            const int moved = channelDifference(expected[i], actual[i]);
            difference.total += moved;
            difference.largest = std::max(difference.largest, moved);
            if (moved > threshold) {
                ++difference.differing;
                minX = std::min(minX, x), minY = std::min(minY, y);
                maxX = std::max(maxX, x), maxY = std::max(maxY, y);
            }
        }
    }
    difference.compared = static_cast<std::size_t>(std::max(area.width, 0)) * std::max(area.height, 0);
    if (difference.differing > 0) {
        difference.box = Region{minX, minY, maxX - minX + 1, maxY - minY + 1};
    }
    return difference;
}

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
