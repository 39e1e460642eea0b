/*
 * Checks rectangle helpers for fitting, centring, transforming and measuring, together with those
 * for edge insets and affine transforms. Fitting keeps the proportions and centres the result in
 * the container. Degenerate sizes have defined results instead of dividing by zero. The expected
 * numbers are mostly exact, so plain equality is used except for corners and angles.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/RectExtensions.hpp"

#include "GeometryTestSupport.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/AffineTransformExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/EdgeInsetsExtensions.hpp"

#include <numbers>

namespace pellwyn {
namespace {

ui::Rect rect(double x, double y, double width, double height) {
    return ui::Rect::make(x, y, width, height);
}

TEST(RectExtensionsTests, FittingIntoAContainerCentresAndRounds) {
    // In the second row the fit scale is 101/200, giving 101 × 50.5, and y = 25.25 rounds to 25;
    // the size itself isn't rounded. Filling gives x = -50.5, which rounds away from zero to -51.
    // A rectangle of zero width keeps its size and is just centred.
    const struct {
        ui::Rect rect, container, fit, fill;
    } cases[] = {
        {rect(0, 0, 200, 100), rect(10, 10, 100, 100), rect(10, 35, 100, 50), rect(-40, 10, 200, 100)},
        {rect(7, 7, 200, 100), rect(0, 0, 101, 101), rect(0, 25, 101, 50.5), rect(-51, 0, 202, 101)},
        {rect(0, 0, 0, 100), rect(0, 0, 50, 50), rect(25, -25, 0, 100), rect(25, -25, 0, 100)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(aspectFit(c.rect, c.container), c.fit);
        EXPECT_EQ(aspectFill(c.rect, c.container), c.fill);
    }
}

TEST(RectExtensionsTests, CenteredRoundsOnlyWhenAsked) {
    EXPECT_EQ(centered(rect(5, 5, 10, 10), rect(0, 0, 15, 15), false), rect(2.5, 2.5, 10, 10));
    // The centred origin is (15 - 10) / 2 = 2.5, which rounds to 3.
    EXPECT_EQ(centered(rect(5, 5, 10, 10), rect(0, 0, 15, 15), true), rect(3, 3, 10, 10));
}

TEST(RectExtensionsTests, MadeFromSizeOrCentre) {
    EXPECT_EQ(rectWithCenter({50, 50}, {20, 10}), rect(40, 45, 20, 10));
    EXPECT_EQ(rectWithSize({3, 4}), rect(0, 0, 3, 4));
}

TEST(RectExtensionsTests, TransformToTurnsOneRectangleIntoAnother) {
    // The scales are 20/10 = 2 and 40/10 = 4, and the translation is the step between the centres,
    // from (5, 5) to (30, 40).
    EXPECT_EQ(transformTo(rect(0, 0, 10, 10), rect(20, 20, 20, 40)),
              (ui::AffineTransform{2, 0, 0, 4, 25, 35}));
    // A zero side in either rectangle gives the identity.
    EXPECT_TRUE(transformTo(rect(0, 0, 0, 10), rect(20, 20, 20, 40)).isIdentity());
    EXPECT_TRUE(transformTo(rect(0, 0, 10, 10), rect(20, 20, 0, 40)).isIdentity());
    // Applied about the centre, the transform lands each corner on the target's.
    const auto from = rect(10, 10, 30, 20);
    const auto to = rect(-5, 40, 60, 10);
    const auto t = transformTo(from, to);
    const auto fromCorners = corners(from);
    const auto toCorners = corners(to);
    for (std::size_t i = 0; i < fromCorners.size(); ++i) {
        // The transform scales about the origin, so the centre is subtracted before applying it
        // and added back after. The corner (10, 10) becomes (-15, -10), then (-30, 20), and lands
        // on (-5, 40).
        EXPECT_POINT_NEAR(t.apply(fromCorners[i] - from.center()) + from.center(), toCorners[i]);
    }
}

TEST(RectExtensionsTests, CornersSidesAndScaling) {
    // The local variable hides the function of the same name, hence the qualified call.
    const auto corners = pellwyn::corners(rect(0, 0, 2, 1));
    EXPECT_EQ(corners, (std::array<ui::Point, 4>{ui::Point{0, 0}, {0, 1}, {2, 1}, {2, 0}}));
    EXPECT_EQ(cornerDistance(rect(3, 4, 5, 6), rect(3, 4, 5, 6)), 0);
    // All four corners lie 1 apart, and the distances are summed.
    EXPECT_EQ(cornerDistance(rect(0, 0, 1, 1), rect(1, 0, 1, 1)), 4);
    // Sides are compared with their signs, so -8 counts as smaller than 5.
    EXPECT_EQ(minSide(rect(0, 0, -8, 5)), -8);
    EXPECT_EQ(maxSide(rect(0, 0, -8, 5)), 5);
    // Without a factor, a shorter side of 100 gives 1, a hundredth of it.
    EXPECT_EQ(minSideScaled(rect(0, 0, 200, 100)), 1);
    EXPECT_EQ(minSideScaled(rect(0, 0, 200, 100), 0.5), 50);
    EXPECT_EQ(perMinSide(rect(0, 0, 200, 100), 25), 0.25);
    EXPECT_EQ(scaled(rect(1, 2, 3, 4), 2), rect(2, 4, 6, 8));
    // The insets run top, left, bottom, right: x = 10 + 2, y = 10 + 1, width = 100 - 2 - 4, height
    // = 50 - 1 - 3.
    EXPECT_EQ(insetBy(rect(10, 10, 100, 50), {1, 2, 3, 4}), rect(12, 11, 94, 46));
}

TEST(EdgeInsetsExtensionsTests, MirroredScaledAndAdded) {
    const ui::EdgeInsets insets{1, 2, 3, 4};
    // Mirroring swaps left and right and leaves top and bottom alone.
    EXPECT_EQ(mirrored(insets), (ui::EdgeInsets{1, 4, 3, 2}));
    EXPECT_EQ(scaled(insets, 2), (ui::EdgeInsets{2, 4, 6, 8}));
    EXPECT_EQ(insets + uniformInsets(1), (ui::EdgeInsets{2, 3, 4, 5}));
    EXPECT_EQ(insets.vertical(), 4);
    EXPECT_EQ(insets.horizontal(), 6);
}

TEST(AffineTransformExtensionsTests, PartsOfATransform) {
    const auto turned =
        ui::AffineTransform::rotation(std::numbers::pi / 6).concatenating(ui::AffineTransform::scale(2, 3));
    EXPECT_NEAR(angle(ui::AffineTransform::rotation(0.5)), 0.5, 1e-12);
    const auto [sx, sy] = scaleFactors(ui::AffineTransform::scale(2, 3));
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 3);
    // The offset is added to tx as it is, not passed through the rotation and scale first.
    EXPECT_EQ(translated(turned, 1, 2).tx, turned.tx + 1);
    EXPECT_EQ(withTranslation(turned, {7, 8}),
              (ui::AffineTransform{turned.a, turned.b, turned.c, turned.d, 7, 8}));
    // The six parts a, b, c, d, tx and ty move to m11, m12, m21, m22, m41 and m42; m33 and m44
    // stay 1, as in the identity.
    const auto layer = transform3D(ui::AffineTransform{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(layer.m11, 1);
    EXPECT_EQ(layer.m12, 2);
    EXPECT_EQ(layer.m21, 3);
    EXPECT_EQ(layer.m22, 4);
    EXPECT_EQ(layer.m41, 5);
    EXPECT_EQ(layer.m42, 6);
    EXPECT_EQ(layer.m33, 1);
    EXPECT_EQ(layer.m44, 1);
}

} // namespace
} // namespace pellwyn
