/*
 * Pins down size arithmetic with literal inputs and results: emptiness and ratio, fitting and
 * filling a bound, the scale a turned frame needs, then sides, rounding, insets and hashing. The
 * first two tests send each table row through a pair of functions, so one row fixes how both treat
 * the same size. Results that involve rotation are compared within a tolerance, the simpler
 * arithmetic mostly exactly.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/SizeExtensions.hpp"

#include "GeometryTestSupport.hpp"

#include <cmath>
#include <numbers>
#include <unordered_set>

namespace pellwyn {
namespace {

TEST(SizeExtensionsTests, EmptinessAndAspectRatio) {
    // Emptiness has a tiny threshold: a height of 1e-17 counts as none, while sides of 1e-15 still
    // count. An empty size has no ratio at all, not zero or infinity.
    const struct {
        ui::Size size;
        bool empty;
        std::optional<double> ratio;
    } cases[] = {
        {{0, 10}, true, std::nullopt}, {{10, 1e-17}, true, std::nullopt}, {{-5, 10}, true, std::nullopt},
        {{1e-15, 1e-15}, false, 1.0},  {{16, 9}, false, 16.0 / 9.0},      {{10, 0}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isEmpty(c.size), c.empty) << c.size.width << " " << c.size.height;
        EXPECT_EQ(aspectRatio(c.size), c.ratio) << c.size.width << " " << c.size.height;
    }
}

TEST(SizeExtensionsTests, FitAndFillAgainstABound) {
    // For {200, 100} in {100, 100} the side scales are 0.5 and 1: fit takes the smaller and gives
    // {100, 50}, fill the larger and gives {200, 100}. A zero side in the size or the bound leaves
    // the size as it was.
    const struct {
        ui::Size size, bound, fit, fill;
    } cases[] = {
        {{200, 100}, {100, 100}, {100, 50}, {200, 100}}, {{200, 100}, {0, 100}, {200, 100}, {200, 100}},
        {{0, 100}, {50, 50}, {0, 100}, {0, 100}},        {{50, 100}, {100, 100}, {50, 100}, {100, 200}},
        {{10, 10}, {30, 20}, {20, 20}, {30, 30}},
    };
    for (const auto& c : cases) {
        EXPECT_SIZE_NEAR(aspectFit(c.size, c.bound), c.fit);
        EXPECT_SIZE_NEAR(aspectFill(c.size, c.bound), c.fill);
    }
    // The side scales are 100 / 200 = 0.5 and 100 / 20 = 5.
    EXPECT_EQ(aspectFitScale({200, 20}, {100, 100}), 0.5);
    EXPECT_EQ(aspectFillScale({200, 20}, {100, 100}), 5);
}

TEST(SizeExtensionsTests, RotationScaleCoversOrFitsTheFormerFrame) {
    const double quarter = std::numbers::pi / 4;
    EXPECT_NEAR(rotationScale({10, 10}, 0), 1, 1e-12);
    EXPECT_NEAR(rotationScale({10, 10}, quarter), std::sqrt(2.0), 1e-12);
    // Turned by 90°, the frame is 10 wide, so it must double to cover the former width of 20.
    EXPECT_NEAR(rotationScale({20, 10}, std::numbers::pi / 2), 2, 1e-12);
    // Fit divides by the rotation scale, fill multiplies by it.
    EXPECT_SIZE_NEAR(scaledForRotation({10, 10}, quarter, ScaleMode::fit),
                     (ui::Size{10 / std::sqrt(2.0), 10 / std::sqrt(2.0)}));
    EXPECT_SIZE_NEAR(scaledForRotation({10, 10}, quarter, ScaleMode::fill),
                     (ui::Size{10 * std::sqrt(2.0), 10 * std::sqrt(2.0)}));
    EXPECT_TRUE(std::isinf(rotationScale({10, 0}, quarter)));
}

TEST(SizeExtensionsTests, SidesHalvesRoundingAndInsets) {
    EXPECT_EQ(minSide(ui::Size{3, 5}), 3);
    EXPECT_EQ(maxSide(ui::Size{3, 5}), 5);
    EXPECT_EQ(minSide(ui::Size{5, 3}), 3);
    EXPECT_EQ(maxSide(ui::Size{4, 4}), 4);
    EXPECT_EQ(half({3, 5}), (ui::Size{1.5, 2.5}));
    // Halves round away from zero, on the negative side too.
    EXPECT_EQ(rounded(ui::Size{2.5, -2.5}), (ui::Size{3, -3}));
    EXPECT_EQ(scaled(ui::Size{2, 3}, 2), (ui::Size{4, 6}));
    // Insets run top, left, bottom, right: 100 − 2 − 4 = 94 and 50 − 1 − 3 = 46.
    EXPECT_EQ(insetBy(ui::Size{100, 50}, {1, 2, 3, 4}), (ui::Size{94, 46}));
    EXPECT_EQ((ui::Size{1, 2} + ui::Size{3, 4}), (ui::Size{4, 6}));
    EXPECT_EQ((ui::Size{4, 6} / 2), (ui::Size{2, 3}));
}

TEST(SizeExtensionsTests, EqualValuesHashAlike) {
    const std::unordered_set<ui::Size> sizes{{1, 2}, {2, 1}, {1, 2}};
    const std::unordered_set<ui::Point> points{{1, 2}, {2, 1}, {1, 2}};
    const std::unordered_set<ui::Rect> rects{{{0, 0}, {1, 2}}, {{0, 0}, {2, 1}}, {{0, 0}, {1, 2}}};
    EXPECT_EQ(sizes.size(), 2u);
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(rects.size(), 2u);
}

} // namespace
} // namespace pellwyn
