/*
 * Checks the view helpers for pinning, delayed animation and rotation on a TestScreen. Layout
 * tests add views to the window, pin them and call layout before they read frames. Animation tests
 * move time by hand with advance and read the presentation values, which follow the running
 * animation, while the view's own properties already hold the final value.
 */
#include "Platform/Geometry/TransformParts.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

// Allows a millionth of difference, since layout arithmetic on ratios such as 5.0 / 7 need not
// come out exact.
void expectFrame(const ui::View& view, const ui::Rect& expected) {
    const ui::Rect frame = view.frame();
    EXPECT_NEAR(frame.minX(), expected.minX(), 1e-6);
    EXPECT_NEAR(frame.minY(), expected.minY(), 1e-6);
    EXPECT_NEAR(frame.width(), expected.width(), 1e-6);
    EXPECT_NEAR(frame.height(), expected.height(), 1e-6);
}

TEST(ViewExtensionsTest, PinEdgesAddsTheSubviewInsideTheInsetsAndFollowsTheView) {
    TestScreen screen;
    auto container = std::make_shared<ui::View>(ui::Rect::make(10, 20, 200, 100));
    screen.window().addSubview(container);
    auto subview = std::make_shared<ui::View>(ui::Rect::make(0, 0, 5, 5));

    // The insets read top, left, bottom, right. In the 200 by 100 container the subview starts at
    // x 2, y 1 and is 200 - 2 - 4 = 194 wide and 100 - 1 - 3 = 96 high; its own 5 by 5 frame gives
    // way to the constraints.
    const auto constraints = pinEdges(*container, subview, {1, 2, 3, 4});
    screen.layout();
    EXPECT_EQ(subview->superview(), container.get());
    EXPECT_EQ(constraints.size(), 4u);
    expectFrame(*subview, ui::Rect::make(2, 1, 194, 96));

    // The constraints stay in force: after the resize the subview is 300 - 6 = 294 by 50 - 4 = 46.
    container->setFrame(ui::Rect::make(0, 0, 300, 50));
    screen.layout();
    expectFrame(*subview, ui::Rect::make(2, 1, 294, 46));
}

TEST(ViewExtensionsTest, PinAspectFitTakesTheLargestCentredSizeOfTheRatio) {
    struct Case {
        const char* name;
        ui::Size container;
        double ratio;
        ui::Rect expected;
    };
    // Ratio is width over height. The limiting side fills the container and the rest is split
    // evenly: 5 / 7 of 350 gives a width of 250 and leaves 50 on each side; ratio 2 in 300 by 400
    // gives a height of 150 and (400 - 150) / 2 = 125 above it.
    const Case cases[] = {
        {"five by seven board in a square", {350, 350}, 5.0 / 7, ui::Rect::make(50, 0, 250, 350)},
        {"wide ratio in a tall area", {300, 400}, 2, ui::Rect::make(0, 125, 300, 150)},
        {"square in a wide area", {200, 100}, 1, ui::Rect::make(50, 0, 100, 100)},
        {"exact fit", {120, 60}, 2, ui::Rect::make(0, 0, 120, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestScreen screen;
        // The container sits off the origin, so an expected frame holds only in the container's
        // own coordinates.
        auto container = std::make_shared<ui::View>(ui::Rect{{20, 30}, c.container});
        screen.window().addSubview(container);
        auto subview = std::make_shared<ui::View>();
        container->addSubview(subview);
        pinAspectFit(*container, *subview, c.ratio);
        screen.layout();
        expectFrame(*subview, c.expected);
    }
}

TEST(ViewExtensionsTest, AnimateWithDelayHoldsThenMovesAndReportsTheOutcome) {
    TestScreen screen;
    auto view = std::make_shared<ui::View>(ui::Rect::make(0, 0, 10, 10));
    screen.window().addSubview(view);
    std::vector<bool> outcomes;

    animateWithDelay(
        0.5, 1.0, {ui::AnimationCurve::linear, false}, [&] { view->setAlpha(0); },
        [&](bool finished) { outcomes.push_back(finished); });
    // The view's own alpha is 0 from the start of the delay; what is shown must stay at 1 until
    // 0.5 seconds have passed.
    EXPECT_DOUBLE_EQ(view->alpha(), 0);
    screen.advance(0.4);
    EXPECT_DOUBLE_EQ(view->presentation().opacity, 1);
    // Brings the time to 1.0 seconds: 0.5 of delay and 0.5 of the one-second linear fade, so half
    // the opacity is left.
    screen.advance(0.6);
    EXPECT_NEAR(view->presentation().opacity, 0.5, 1e-9);
    screen.advance(0.5);
    // Steps just past the end at 1.5 seconds, so the outcome does not hang on rounding at the
    // exact end.
    screen.advance(0.01);
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    // Replaced before its end: the completion learns it did not finish.
    animateWithDelay(
        0, 1.0, {}, [&] { view->setAlpha(1); }, [&](bool finished) { outcomes.push_back(finished); });
    screen.advance(0.2);
    view->layer().removeAllAnimations();
    screen.advance(0.01);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}

TEST(ViewExtensionsTest, AddRotationTwiceLeavesOneTurnRestartedFromZero) {
    TestScreen screen;
    auto view = std::make_shared<ui::View>(ui::Rect::make(0, 0, 10, 10));
    screen.window().addSubview(view);

    addRotation(view->layer(), 4.0, ui::repeatForever);
    screen.advance(1.0);
    EXPECT_NEAR(ui::TransformParts::of(view->presentation().transform).rotation, std::numbers::pi / 2, 1e-6);

    addRotation(view->layer(), 4.0, ui::repeatForever);
    // A single key shows that the second call replaced the first animation instead of stacking on
    // it.
    EXPECT_EQ(view->layer().animationKeys(), std::vector<std::string>{"transform.rotation"});
    const auto turn = std::get<ui::BasicAnimation>(*view->layer().animation("transform.rotation"));
    EXPECT_EQ(turn.fromValue, ui::AnimationValue(0.0));
    EXPECT_EQ(turn.toValue, ui::AnimationValue(2 * std::numbers::pi));
    EXPECT_EQ(turn.timing.repeatCount, ui::repeatForever);
    // Without the restart this would still read pi / 2 from the first rotation.
    EXPECT_NEAR(ui::TransformParts::of(view->presentation().transform).rotation, 0, 1e-6);
    // Clockwise on screen: a quarter of the period is a quarter turn.
    screen.advance(1.0);
    EXPECT_NEAR(ui::TransformParts::of(view->presentation().transform).rotation, std::numbers::pi / 2, 1e-6);
    // It never ends.
    screen.advance(400);
    EXPECT_TRUE(view->layer().hasAnimations());
}

TEST(ViewExtensionsTest, AFiniteRotationEndsAfterItsRepeats) {
    TestScreen screen;
    auto view = std::make_shared<ui::View>(ui::Rect::make(0, 0, 10, 10));
    screen.window().addSubview(view);
    addRotation(view->layer(), 1.0, 2);
    // Two turns of one second end at 2.0 seconds: still running at 1.5, gone at 2.1.
    screen.advance(1.5);
    EXPECT_TRUE(view->layer().hasAnimations());
    screen.advance(0.6);
    EXPECT_FALSE(view->layer().hasAnimations());
}

} // namespace
} // namespace pellwyn
