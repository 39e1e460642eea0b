/*
 * Checks how images are found by name in a bundle, drawn at a requested pixel size, and derived
 * from one another. The lookup tests write their own SVG and PNG files into a temporary resources
 * folder, open a bundle on it and compare sizes and single pixels. The others start from images
 * generated in code and need no files.
 */
#include "Platform/Core/Bundle.hpp"
#include "Platform/UI/Image.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace ui {
namespace {

// A resources folder made for the test, with one SVG and one PNG of two pixels per point.
struct FixtureBundle {
    // One folder per test: tests run side by side in separate processes.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("pellwyn-image-tests-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(::getpid()));
    // Clears the folder first, so that files left behind under the same name cannot leak into the
    // test.
    FixtureBundle() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Images");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a bundle reads it.
        std::ofstream(root / "Images" / "dot.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="12">
            <rect width="12" height="12" fill="#ff0000"/><rect x="12" width="12" height="12" fill="#0000ff"/></svg>)";
        // Opaque green, 8 by 4 pixels, whose first column the loop makes fully transparent.
        Bitmap png(8, 4, 0xFF00FF00u);
        for (int y = 0; y < 4; ++y) {
            png.setArgb(0, y, 0x00000000u);
        }
        png.savePng((root / "Images" / "tile@2x.png").string());
    }
    ~FixtureBundle() { std::filesystem::remove_all(root); }
};

TEST(ImageTest, SvgIsRasterisedAtTheSizeItIsDrawn) {
    // Declared before the bundle and so destroyed after it: the folder outlasts its reader.
    FixtureBundle fixture;
    platform::Bundle bundle(fixture.root);
    auto image = Image::named("dot", bundle);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (Size{24, 12}));
    // A second lookup gives back the same object, not an equal copy.
    EXPECT_EQ(Image::named("dot", bundle), image);
    // The natural size, three times that, and a distorted one: 10 by 40 shows that width and
    // height stretch independently.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{24, 12}, {72, 36}, {10, 40}}) {
        auto bitmap = image->raster().rasterize(w, h);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->width(), w);
        EXPECT_EQ(bitmap->height(), h);
        // Red fills the left half and blue the right. Sampling one pixel in from each side stays
        // clear of the seam, which at width 10 lies at 5.
        EXPECT_EQ(bitmap->color(1, h / 2), (Color{1, 0, 0, 1}));
        EXPECT_EQ(bitmap->color(w - 2, h / 2), (Color{0, 0, 1, 1}));
    }
}

TEST(ImageTest, PngKeepsItsPixelsAndReadsItsScaleFromTheName) {
    FixtureBundle fixture;
    platform::Bundle bundle(fixture.root);
    auto image = Image::named("tile@2x", bundle);
    ASSERT_NE(image, nullptr);
    // 8 by 4 pixels at two pixels per point make 4 by 2 points.
    EXPECT_EQ(image->size(), (Size{4, 2}));
    auto natural = image->raster().rasterize(8, 4);
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(natural->argb(0, 0), 0x00000000u);
    EXPECT_EQ(natural->argb(5, 2), 0xFF00FF00u);
    // Shrunk, the transparent column leaves no dark fringe: colours stay green where there is alpha.
    auto half = image->raster().rasterize(4, 2);
    // This pixel merges a clear and a green column. Weighted by alpha, the green stays 1 while
    // alpha drops to 0.5; a plain average of the channels would darken the green to 0.5 as well.
    EXPECT_EQ(half->color(0, 0).green, 1.0);
    EXPECT_NEAR(half->color(0, 0).alpha, 0.5, 0.01);
}

TEST(ImageTest, AMissingOrBrokenImageIsNothingWithOneReport) {
    FixtureBundle fixture;
    std::ofstream(fixture.root / "Images" / "broken.svg") << "<svg this is not";
    platform::Bundle bundle(fixture.root);
    platform::testing::CapturedReports reports;
    EXPECT_EQ(Image::named("nowhere", bundle), nullptr);
    EXPECT_EQ(Image::named("nowhere", bundle), nullptr);
    EXPECT_EQ(Image::named("broken", bundle), nullptr);
    // Three failed lookups but two names: the repeated one is not reported again.
    EXPECT_EQ(reports.size(), 2u);
}

TEST(ImageTest, RoundedImagesRoundOnlyTheChosenCorners) {
    auto image = Image::rounded(Color{0, 1, 0, 1}, {20, 10}, {5, 5}, topLeftCorner | bottomRightCorner);
    // Two pixels per point, so the 5-point radius spans 10 pixels and the outermost corner pixels
    // lie wholly outside the curve.
    auto bitmap = image->raster().rasterize(40, 20);
    EXPECT_EQ(bitmap->color(0, 0).alpha, 0.0);
    EXPECT_EQ(bitmap->color(39, 19).alpha, 0.0);
    EXPECT_EQ(bitmap->color(39, 0), (Color{0, 1, 0, 1}));
    EXPECT_EQ(bitmap->color(0, 19), (Color{0, 1, 0, 1}));
    EXPECT_EQ(bitmap->color(20, 10), (Color{0, 1, 0, 1}));
    // An image without area is null, not an empty bitmap.
    EXPECT_EQ(Image::rounded(Color::black(), {0, 10}, {1, 1}), nullptr);
}

TEST(ImageTest, VariantsShareTheirPixels) {
    auto base = Image::rounded(Color::black(), {9, 9}, {4, 4});
    auto stretchy = base->resizable(EdgeInsets::all(4));
    auto tinted = stretchy->withRenderingMode(ImageRenderingMode::alwaysTemplate);
    EXPECT_TRUE(tinted->isResizable());
    EXPECT_TRUE(tinted->isTemplate());
    EXPECT_FALSE(base->isResizable());
    // Compares addresses: both variants draw from the raster of the base, which itself stays
    // unstretchable.
    EXPECT_EQ(&tinted->raster(), &base->raster());
}

} // namespace
} // namespace ui
