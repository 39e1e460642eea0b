// Compares two pictures pixel by pixel and fails when they differ by more than a small tolerance: how the
// screenshot tests tell a changed look from the noise of particles and antialiasing.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

bool load(const char* path, Picture& picture) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) {
        std::fprintf(stderr, "image-compare: cannot read %s: %s\n", path, IMG_GetError());
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        std::fprintf(stderr, "image-compare: cannot convert %s: %s\n", path, SDL_GetError());
        return false;
    }
    picture.width = argb->w;
    picture.height = argb->h;
    picture.pixels.resize(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) +
                                                                 static_cast<std::size_t>(y) * argb->pitch);
        std::copy(row, row + argb->w, picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    SDL_FreeSurface(argb);
    return true;
}

int channelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(
            largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return largest;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(
            stderr,
            "usage: %s EXPECTED ACTUAL [MAX_DIFFERING_PERCENT [MAX_MEAN]]\n"
            "Fails (status 1) when more than MAX_DIFFERING_PERCENT of the pixels (default 0.5) differ by\n"
            "more than 32 levels in a channel, or when the mean difference exceeds MAX_MEAN (default 1.5).\n",
            argv[0]);
        return 64;
    }
    const double allowedPercent = argc > 3 ? std::atof(argv[3]) : 0.5;
    const double allowedMean = argc > 4 ? std::atof(argv[4]) : 1.5;
    Picture expected, actual;
    if (!load(argv[1], expected) || !load(argv[2], actual)) {
        return 2;
    }
    if (expected.width != actual.width || expected.height != actual.height) {
        std::printf("sizes differ: %dx%d expected, %dx%d actual\n", expected.width, expected.height,
                    actual.width, actual.height);
        return 1;
    }
    constexpr int visible = 32;
    std::size_t differing = 0;
    double total = 0;
    int minX = expected.width, minY = expected.height, maxX = -1, maxY = -1;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * expected.width + x;
            const int difference = channelDifference(expected.pixels[i], actual.pixels[i]);
            total += difference;
            if (difference > visible) {
                ++differing;
                minX = std::min(minX, x), minY = std::min(minY, y);
                maxX = std::max(maxX, x), maxY = std::max(maxY, y);
            }
        }
    }
    const double count = static_cast<double>(expected.pixels.size());
    const double percent = count > 0 ? 100.0 * static_cast<double>(differing) / count : 0;
    const double mean = count > 0 ? total / count : 0;
    std::printf("%dx%d: %.3f%% of the pixels differ visibly, mean difference %.3f", expected.width,
                expected.height, percent, mean);
    if (differing > 0) {
        std::printf(", within x %d-%d, y %d-%d", minX, maxX, minY, maxY);
    }
    std::printf("\n");
    return percent <= allowedPercent && mean <= allowedMean ? 0 : 1;
}
