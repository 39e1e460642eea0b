/*
 * Checks rounding, arithmetic, rotation and conversion to and from relative positions for points.
 * Results that are exact in binary are compared with EXPECT_EQ, the others with EXPECT_POINT_NEAR.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/PointExtensions.hpp"

#include "GeometryTestSupport.hpp"

#include <numbers>

namespace pellwyn {
namespace {

TEST(PointExtensionsTests, RoundingRules) {
    // The rules part on ties and signs: 2.5 goes to 3 away from zero but to the even 2, while 3.5
    // goes to the even 4. For -2.1, up gives -2 and down gives -3.
    const struct {
        double value;
        RoundingRule rule;
        double result;
    } cases[] = {
        {2.5, RoundingRule::toNearestOrAwayFromZero, 3},
        {-2.5, RoundingRule::toNearestOrAwayFromZero, -3},
        {2.5, RoundingRule::toNearestOrEven, 2},
        {3.5, RoundingRule::toNearestOrEven, 4},
        {-2.5, RoundingRule::toNearestOrEven, -2},
        {2.4, RoundingRule::toNearestOrEven, 2},
        {2.1, RoundingRule::up, 3},
        {-2.1, RoundingRule::up, -2},
        {2.9, RoundingRule::down, 2},
        {-2.1, RoundingRule::down, -3},
        {-2.9, RoundingRule::towardZero, -2},
        {2.9, RoundingRule::towardZero, 2},
        {2.1, RoundingRule::awayFromZero, 3},
        {-2.1, RoundingRule::awayFromZero, -3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rounded(c.value, c.rule), c.result) << c.value << " rule " << static_cast<int>(c.rule);
    }
    EXPECT_EQ(rounded(ui::Point{1.5, -0.4}, RoundingRule::up), (ui::Point{2, 0}));
}

TEST(PointExtensionsTests, ArithmeticAndDistances) {
    EXPECT_EQ((-ui::Point{1, -2}), (ui::Point{-1, 2}));
    EXPECT_EQ(absolute({-3, 4}), (ui::Point{3, 4}));
    EXPECT_EQ(distance(ui::Point{1, 1}, ui::Point{4, 5}), 5);
    EXPECT_EQ((ui::Point{4, 6} / 2), (ui::Point{2, 3}));
}

TEST(PointExtensionsTests, RotationAboutAPivot) {
    // The offset from the pivot, (1, 0), turns into (0, 1), so a positive angle leads from the x
    // axis towards the y axis. Pi is inexact in a double, hence the tolerance.
    EXPECT_POINT_NEAR(rotated({2, 1}, {1, 1}, std::numbers::pi / 2), (ui::Point{1, 2}));
    EXPECT_POINT_NEAR(rotated({2, 1}, {1, 1}, std::numbers::pi), (ui::Point{0, 1}));
    EXPECT_POINT_NEAR(rotated({5, 5}, {5, 5}, 1.0), (ui::Point{5, 5}));
}

TEST(PointExtensionsTests, RelativeAndAbsoluteInARectangleAreInverse) {
    const ui::Rect rect{{10, 20}, {100, 50}};
    // (60 - 10) / 100 and (45 - 20) / 50 are both 0.5.
    EXPECT_EQ(relativeIn({60, 45}, rect), (ui::Point{0.5, 0.5}));
    EXPECT_EQ(absoluteIn({0.5, 0.5}, rect), (ui::Point{60, 45}));
    // Covers the same area as rect, but with negative sizes. Positions count from the smallest
    // edges; counting from the stored origin would give (10 - 110) / -100 = 1 instead of 0.
    const ui::Rect flipped{{110, 70}, {-100, -50}};
    EXPECT_EQ(relativeIn({10, 20}, flipped), (ui::Point{0, 0}));
    EXPECT_POINT_NEAR(absoluteIn(relativeIn({33, 41}, rect), rect), (ui::Point{33, 41}));
}

} // namespace
} // namespace pellwyn
