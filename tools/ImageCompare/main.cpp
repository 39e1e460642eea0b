// Compares two pictures pixel by pixel and fails when they differ by more than a small tolerance: how the
// screenshot tests tell a changed look from the noise of particles and antialiasing.
#include "tools/Pictures/Picture.hpp"
#include "tools/Pictures/PixelDifference.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using pellwyn::tools::measureDifference;
using pellwyn::tools::parseRegion;
using pellwyn::tools::Picture;
using pellwyn::tools::Region;

// Leaves `picture` untouched on failure and prints the reason itself, so main only has to turn
// false into status 2.
bool load(const char* path, Picture& picture) {
    std::string problem;
    auto loaded = pellwyn::tools::loadPicture(path, problem);
    if (!loaded) {
        std::fprintf(stderr, "image-compare: cannot read %s: %s\n", path, problem.c_str());
        return false;
    }
    picture = std::move(*loaded);
    return true;
}

int usage(const char* program) {
    std::fprintf(
        stderr,
        "usage: %s [--region X,Y,W,H] [--changed] EXPECTED ACTUAL [MAX_DIFFERING_PERCENT [MAX_MEAN]]\n"
        "Fails (status 1) when more than MAX_DIFFERING_PERCENT of the pixels (default 0.5) differ by\n"
        "more than 32 levels in a channel, or when the mean difference exceeds MAX_MEAN (default 1.5).\n"
        "--region compares only that rectangle; --changed turns the test round: it fails unless the\n"
        "pictures differ by more than those limits (a step that must change the screen there).\n",
        program);
    // A status of its own for bad usage, apart from 1 for a failed comparison and 2 for a picture
    // that cannot be read.
    return 64;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Region> region;
    bool mustChange = false;
    std::vector<const char*> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--region" && i + 1 < argc) {
            region = parseRegion(argv[++i]);
            if (!region) {
                return usage(argv[0]);
            }
        } else if (argument == "--changed") {
            mustChange = true;
        } else {
            positional.push_back(argv[i]);
        }
    }
    // Two paths, then the limits by position: a mean limit can only be given after a percentage.
    if (positional.size() < 2 || positional.size() > 4) {
        return usage(argv[0]);
    }
    const double allowedPercent = positional.size() > 2 ? std::atof(positional[2]) : 0.5;
    const double allowedMean = positional.size() > 3 ? std::atof(positional[3]) : 1.5;
    Picture expected, actual;
    if (!load(positional[0], expected) || !load(positional[1], actual)) {
        return 2;
    }
    // This has to come before measureDifference, which indexes both pixel buffers with one width
    // and would read the wrong pixels, or past the end, if the sizes differed.
    if (expected.width != actual.width || expected.height != actual.height) {
        std::printf("sizes differ: %dx%d expected, %dx%d actual\n", expected.width, expected.height,
                    actual.width, actual.height);
        // A change of size counts as a change, so it passes under --changed and fails otherwise.
        return mustChange ? 0 : 1;
    }
    const Region area = region.value_or(Region{0, 0, expected.width, expected.height});
    // parseRegion has already refused negative corners and empty sizes, so only the far edges are
    // left to check; measureDifference does no bounds check of its own. In a 640 pixel wide
    // picture, x 600 with width 50 ends at 650 and is refused.
    if (area.x + area.width > expected.width || area.y + area.height > expected.height) {
        std::fprintf(stderr, "image-compare: the region lies outside the %dx%d pictures\n", expected.width,
                     expected.height);
        return 64;
    }
    const auto difference =
        measureDifference(expected.pixels.data(), actual.pixels.data(), expected.width, area);
    std::printf("%dx%d at %d,%d: %.3f%% of the pixels differ visibly, mean difference %.3f", area.width,
                area.height, area.x, area.y, difference.percent(), difference.mean());
    // The box is filled in only when some pixel differs. Its printed ends are inclusive: x 10 with
    // width 5 reads as 10-14.
    if (difference.differing > 0) {
        const Region& box = difference.box;
        std::printf(", within x %d-%d, y %d-%d", box.x, box.x + box.width - 1, box.y, box.y + box.height - 1);
    }
    std::printf("\n");
    // Both limits are inclusive and both must hold. At 640x480, 1536 differing pixels are exactly
    // 0.5 % and still pass by default; 1537 do not.
    const bool alike = difference.percent() <= allowedPercent && difference.mean() <= allowedMean;
    // The comparison acts as an exclusive or: alike pictures succeed without --changed, unlike
    // ones succeed with it, and the other two cases give 1.
    return alike != mustChange ? 0 : 1;
}
