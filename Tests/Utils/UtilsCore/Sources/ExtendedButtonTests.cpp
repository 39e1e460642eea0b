/*
 * Checks a button whose touch area can differ from its frame, which fades while pressed and keeps
 * its layer's shadow colour up to date. Touches go through a test screen's window, so hit testing
 * and highlighting run together as they do for a real press.
 */
#include "Utils/UtilsCore/Sources/ExtendedButton.hpp"

#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pellwyn {
namespace {

using ui::Color;
using ui::Point;
using ui::Rect;

TEST(ExtendedButtonTests, StartsWithItsDefaultsAndExclusiveTouch) {
    // One button from each way of constructing it, since all must end up with the same defaults.
    for (const auto& button :
         {std::make_shared<ExtendedButton>(), std::make_shared<ExtendedButton>(Rect::make(1, 2, 3, 4)),
          std::make_shared<ExtendedButton>(ui::ButtonType::system)}) {
        EXPECT_EQ(button->tapAreaInsets(), (ui::EdgeInsets{-15, -15, -15, -15}));
        EXPECT_EQ(button->hightlightAlpha(), 0.75);
        EXPECT_EQ(button->shadowColor(), Color::clear());
        EXPECT_TRUE(button->isExclusiveTouch());
        // The clear start is not handed to the layer, which keeps its own default.
        EXPECT_EQ(button->layer().shadowColor(), ui::LayerState{}.shadowColor);
        // The fade value is only stored at this point; the button stays opaque until it is
        // pressed.
        EXPECT_EQ(button->alpha(), 1);
    }
}

// Negative insets grow the area and positive ones shrink it. The default −15 turns the frame's 100
// to 144 into 85 to 159, with 85 inside and 159 outside. Insets of 10 leave 110 to 134, so x = 105
// misses. A left inset of −30 reaches down to x = 70 while the top stays at 100, so y = 99 misses.
TEST(ExtendedButtonTests, TapAreaFollowsTheInsets) {
    // A 44 × 44 button at (100, 100) of the window.
    const struct {
        std::string name;
        ui::EdgeInsets insets;
        Point point;
        bool hits;
    } cases[] = {
        {"10 left of the frame", ExtendedButton::defaultTapAreaInsets, {90, 120}, true},
        {"16 left of the frame", ExtendedButton::defaultTapAreaInsets, {84, 120}, false},
        {"15 left is the edge", ExtendedButton::defaultTapAreaInsets, {85, 120}, true},
        {"14 below", ExtendedButton::defaultTapAreaInsets, {120, 158}, true},
        {"diagonal corner of the area", ExtendedButton::defaultTapAreaInsets, {86, 86}, true},
        {"beyond the far right edge", ExtendedButton::defaultTapAreaInsets, {159, 120}, false},
        {"plain bounds inside", {}, {143, 143}, true},
        {"plain bounds outside", {}, {99, 120}, false},
        {"shrunk area misses the rim", {10, 10, 10, 10}, {105, 120}, false},
        {"shrunk area keeps the middle", {10, 10, 10, 10}, {122, 122}, true},
        {"only the left side grows", {0, -30, 0, 0}, {71, 120}, true},
        {"the other sides stay", {0, -30, 0, 0}, {120, 99}, false},
    };
    for (const auto& c : cases) {
        // A fresh screen for each case keeps earlier buttons out of the hit test.
        ui::testing::TestScreen screen;
        auto button = std::make_shared<ExtendedButton>(Rect::make(100, 100, 44, 44));
        screen.window().addSubview(button);
        button->setTapAreaInsets(c.insets);
        EXPECT_EQ(screen.window().hitTest(c.point, nullptr) == button, c.hits) << c.name;
    }
}

TEST(ExtendedButtonTests, FadesWhilePressed) {
    ui::testing::TestScreen screen;
    auto button = std::make_shared<ExtendedButton>(Rect::make(100, 100, 44, 44));
    screen.window().addSubview(button);

    // This point is 10 left of the frame, so the press also shows that the grown area takes part
    // in real touches.
    screen.touchDown({90, 110});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->alpha(), 0.75);
    // A new value shows only at the next press.
    button->setHightlightAlpha(0.5);
    EXPECT_EQ(button->alpha(), 0.75);
    screen.touchUp({90, 110});
    // Release returns to full opacity, not to the newly set 0.5.
    EXPECT_EQ(button->alpha(), 1);

    screen.touchDown({120, 120});
    EXPECT_EQ(button->alpha(), 0.5);
    // Disabling lets go of the press, and of the fade.
    button->setEnabled(false);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->alpha(), 1);
    // The finger lifts after the press was already dropped, which must not bring the fade back.
    screen.touchUp({120, 120});
    EXPECT_EQ(button->alpha(), 1);
}

// The layer is set to black before each appearance change, since otherwise a red layer would not
// prove that the colour was given again.
TEST(ExtendedButtonTests, ShadowColourIsGivenAtOnceAndAgainAfterAnAppearanceChange) {
    ui::testing::TestScreen screen;
    auto button = std::make_shared<ExtendedButton>(Rect::make(0, 0, 44, 44));
    screen.window().addSubview(button);
    const Color red{1, 0, 0, 1};
    button->setShadowColor(red);
    EXPECT_EQ(button->layer().shadowColor(), red);

    // Someone else changed the layer meanwhile; the appearance change puts the property back.
    button->layer().setShadowColor(Color::black());
    screen.window().setTraitCollection({ui::UserInterfaceStyle::dark});
    EXPECT_EQ(button->layer().shadowColor(), red);
    button->layer().setShadowColor(Color::black());
    // The second switch shows that the colour is reapplied on later changes as well, not just on
    // the first.
    screen.window().setTraitCollection({ui::UserInterfaceStyle::light});
    EXPECT_EQ(button->layer().shadowColor(), red);
}

} // namespace
} // namespace pellwyn
