/*
 * Renders controls on a test screen and samples single pixels to see that their states reach the
 * picture. The first test puts several controls in one window and probes a spot in most of them;
 * the second draws an activity indicator in each of three styles on a fresh screen. Views are set
 * up and added before `render()`, and the sampled points are window coordinates in points, so
 * moving a control means moving its probes.
 */
#include "Platform/UI/ActivityIndicator.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/Image.hpp"
#include "Platform/UI/Stepper.hpp"
#include "Platform/UI/Switch.hpp"
#include "Platform/UI/TextField.hpp"
#include "Platform/UI/VisualEffectView.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::near;
using testing::TestScreen;

const Color pale = Color::rgb255(150, 198, 208);
const Color turquoise = Color::rgb255(176, 255, 250);

TEST(ControlRenderTest, ControlsDrawTheirStates) {
    TestScreen screen;
    screen.window().setBackgroundColor(pale);
    auto button = std::make_shared<Button>(ButtonType::custom, Rect::make(90, 100, 210, 60));
    // The 41-point image with insets of 20 on every side leaves a middle of 1 point to stretch, so
    // the corners keep their radius of 20 at the button's size of 210 by 60.
    button->setBackgroundImage(
        Image::rounded(Color::rgb255(234, 102, 63), {41, 41}, {20, 20})->resizable(EdgeInsets::all(20)));
    button->setTitle("NEXT");
    button->titleLabel()->setFont(Font::named("Montserrat-ExtraBold", 20));
    // The size is given as zero because a switch brings its own; the frame here sets just the
    // position.
    auto on = std::make_shared<Switch>(Rect::make(40, 200, 0, 0));
    on->setOn(true);
    on->setOnTintColor(turquoise);
    auto off = std::make_shared<Switch>(Rect::make(120, 200, 0, 0));
    auto stepper = std::make_shared<Stepper>(Rect::make(200, 200, 0, 0));
    auto field = std::make_shared<TextField>(Rect::make(40, 260, 310, 44));
    field->setBackgroundColor(Color::whiteColor());
    field->layer().setCornerRadius(10);
    field->setTextInsets({0, 10, 0, 10});
    field->setPlaceholder("board name");
    auto spinner = std::make_shared<ActivityIndicator>(ActivityIndicator::Style::large);
    spinner->setCenter({195, 360});
    spinner->startAnimating();
    // The effect view spans y 420 to 500, clear of the other controls, so the window's background
    // is what lies behind it. That background has a red of 150 / 255, about 0.59, and a value
    // under 0.3 shows the darkening.
    auto frost = std::make_shared<VisualEffectView>(BlurEffectStyle::dark);
    frost->setFrame(Rect::make(0, 420, 390, 80));
    for (const auto& view :
         std::vector<std::shared_ptr<View>>{button, on, off, stepper, field, spinner, frost}) {
        screen.window().addSubview(view);
    }
    screen.render();

    // The button's rounded fill with a white title across its middle.
    EXPECT_TRUE(near(screen.pixel({100, 130}), Color::rgb255(234, 102, 63)));
    // Inside the button's frame but outside its rounded corner: the corner's centre is (110, 120),
    // and this point is about 27 points from it, more than the radius of 20.
    EXPECT_TRUE(near(screen.pixel({91, 101}), pale, 0.1));
    // Counts near-white samples along the middle line instead of testing one point, so the check
    // does not hang on the exact shape or place of a letter.
    int white = 0;
    for (double x = 150; x < 240; x += 0.5) {
        white += near(screen.pixel({x, 130}), Color::whiteColor(), 0.1) ? 1 : 0;
    }
    EXPECT_GT(white, 10);
    // The switch that is on shows its on-tint beside the thumb; the white thumb sits at the right.
    EXPECT_TRUE(near(screen.pixel({48, 215}), turquoise, 0.05));
    // Thumb positions relative to each switch: 37 points in from the left when on, 17 points in
    // when off.
    EXPECT_TRUE(near(screen.pixel({77, 215}), Color::whiteColor(), 0.05));
    EXPECT_TRUE(near(screen.pixel({137, 215}), Color::whiteColor(), 0.05));
    // The field's white box with grey placeholder text.
    EXPECT_TRUE(near(screen.pixel({45, 265}), Color::whiteColor()));
    // The dark frost darkens what is behind it.
    EXPECT_LT(screen.pixel({10, 460}).red, 0.3);
}

TEST(ControlRenderTest, ActivityIndicatorStylesSetSizeAndColour) {
    struct Case {
        ActivityIndicator::Style style;
        double side;
        Color color;
    };
    const Color grey = Color::white(0.56);
    for (const auto& c :
         {Case{ActivityIndicator::Style::medium, 20, grey}, Case{ActivityIndicator::Style::large, 37, grey},
          Case{ActivityIndicator::Style::white, 20, Color::whiteColor()}}) {
        SCOPED_TRACE(c.side);
        TestScreen screen;
        // Black lets both the grey and the white spokes stand out from the background.
        screen.window().setBackgroundColor(Color::black());
        auto spinner = std::make_shared<ActivityIndicator>(c.style);
        EXPECT_EQ(spinner->intrinsicContentSize(), (Size{c.side, c.side}));
        EXPECT_EQ(spinner->color(), c.color);
        // The probe is measured up from this centre in proportion to the side: 7.8 points for a
        // side of 20, about 14.4 for 37. Time is not advanced before rendering, so the spokes are
        // still in their starting position.
        spinner->setCenter({100, 100});
        spinner->startAnimating();
        screen.window().addSubview(spinner);
        screen.render();
        // The leading spoke points up from the centre, drawn in the style's colour at full strength.
        EXPECT_TRUE(near(screen.pixel({100, 100 - c.side * 0.39}), c.color, 0.05));
    }
}

} // namespace
} // namespace ui
