#include "Platform/Core/ScopedEnvironmentVariable.hpp"
#include "Platform/Render/Bitmap.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace ui {
namespace {

using testing::changedSquarePointsAllowed;
using testing::matchesReference;
using testing::unchangedPixelLevels;
using testing::writeReferencesVariable;

// Small enough to check quickly, large enough that the changed area allowed is a small part of it.
constexpr int pictureWidth = 48, pictureHeight = 32;
constexpr double scale = 2;
// The pixels that may change beyond the levels allowed: 25 square points at two pixels per point.
constexpr int pixelsAllowed = static_cast<int>(changedSquarePointsAllowed * scale * scale);

// Opaque, and no two neighbours alike, so that a shifted or repainted part shows.
Bitmap reference() {
    Bitmap picture(pictureWidth, pictureHeight);
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const auto red = static_cast<std::uint32_t>(40 + 4 * x),
                       green = static_cast<std::uint32_t>(60 + 5 * y);
            picture.setArgb(x, y, 0xFF000000u | red << 16 | green << 8 | 0x80u);
        }
    }
    return picture;
}

// Every channel of every pixel moved by `levels` (alpha, at its top, moves down).
Bitmap shifted(int levels) {
    Bitmap picture = reference();
    const auto step = static_cast<std::uint32_t>(levels);
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            picture.setArgb(x, y, picture.argb(x, y) - (step << 24) + (step << 16) + (step << 8) + step);
        }
    }
    return picture;
}

// The first `count` pixels, row by row, given a new value made from the old.
Bitmap repainted(int count, const std::function<std::uint32_t(std::uint32_t)>& paint) {
    Bitmap picture = reference();
    for (int i = 0; i < count; ++i) {
        const int x = i % pictureWidth, y = i / pictureWidth;
        picture.setArgb(x, y, paint(picture.argb(x, y)));
    }
    return picture;
}

std::uint32_t white(std::uint32_t) {
    return 0xFFFFFFFFu;
}
// The same colour, see-through.
std::uint32_t cleared(std::uint32_t pixel) {
    return pixel & 0x00FFFFFFu;
}

bool samePixels(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return false;
    }
    return std::equal(a.data(), a.data() + a.pixelCount(), b.data());
}

TEST(ReferencePictureTest, PassesWithinItsTolerancesAndFailsBeyondThemOrWithoutAReference) {
    struct Case {
        const char* name;
        Bitmap drawn;
        // What the switch that writes the references is set to; nothing leaves it unset.
        std::optional<std::string> writeSwitch;
        bool referenceOnDisk = true;
        bool passes = false;
    };
    const Case cases[] = {
        {"the same picture", reference(), std::nullopt, true, true},
        {"every channel within the unchanged levels", shifted(unchangedPixelLevels), std::nullopt, true,
         true},
        {"every channel one level beyond them", shifted(unchangedPixelLevels + 1), std::nullopt, true, false},
        {"as many pixels repainted as may change", repainted(pixelsAllowed, white), std::nullopt, true, true},
        {"one pixel more repainted", repainted(pixelsAllowed + 1, white), std::nullopt, true, false},
        {"as many made see-through and one more", repainted(pixelsAllowed + 1, cleared), std::nullopt, true,
         false},
        {"a picture one pixel wider", Bitmap(pictureWidth + 1, pictureHeight, 0xFF204080u), std::nullopt,
         true, false},
        {"no reference", reference(), std::nullopt, false, false},
        {"the switch set to 0 compares", reference(), "0", true, true},
        {"the switch set writes and fails", reference(), "1", true, false},
        {"the switch set writes a missing reference and fails", reference(), "1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::testing::ScratchFolder scratch("pellwyn-reference-picture");
        const auto stored = scratch / "references" / "screen-phone.png";
        const auto rendered = scratch / "output" / "screen-phone.png";
        if (c.referenceOnDisk) {
            std::filesystem::create_directories(stored.parent_path());
            ASSERT_TRUE(reference().savePng(stored.string()));
        }
        // A picture written by an earlier failure, which a pass takes away.
        std::filesystem::create_directories(rendered.parent_path());
        ASSERT_TRUE(Bitmap(pictureWidth, pictureHeight, 0xFF000000u).savePng(rendered.string()));

        const platform::ScopedEnvironmentVariable writeSwitch(writeReferencesVariable, c.writeSwitch);
        const auto result = matchesReference(c.drawn, scale, stored, rendered);
        EXPECT_EQ(static_cast<bool>(result), c.passes) << result.message();

        std::string problem;
        const auto written = Bitmap::loadPng(stored.string(), problem);
        const bool writes = c.writeSwitch && *c.writeSwitch != "0";
        if (writes) {
            // The picture as drawn is the new reference, and the failure names it.
            ASSERT_TRUE(written) << problem;
            EXPECT_TRUE(samePixels(*written, c.drawn));
            EXPECT_NE(std::string(result.message()).find(stored.string()), std::string::npos);
        } else if (c.referenceOnDisk) {
            ASSERT_TRUE(written) << problem;
            EXPECT_TRUE(samePixels(*written, reference())) << "a comparison never changes the reference";
        } else {
            EXPECT_FALSE(written) << "a comparison never makes a reference";
        }
        // A failed comparison leaves the picture as drawn for a look; a passed one leaves nothing.
        const auto left = Bitmap::loadPng(rendered.string(), problem);
        if (c.passes) {
            EXPECT_FALSE(left);
        } else if (!writes) {
            ASSERT_TRUE(left) << problem;
            EXPECT_TRUE(samePixels(*left, c.drawn));
        }
    }
}

} // namespace
} // namespace ui
