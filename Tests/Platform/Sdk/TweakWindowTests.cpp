/*
 * Drives the tweak panel as a user would: shakes go to the test screen's window, and taps go to
 * points worked out from the real controls' bounds. Fixture shares one TweakStore between the test
 * and the tweak window, so a change made on either side can be checked on the other. Its shake and
 * tap both end with a layout, so frames are current before the next point is computed. The last
 * test needs no screen and checks the rule for step sizes alone.
 */
#include "Platform/Sdk/TweakWindow.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/Stepper.hpp"
#include "Platform/UI/Switch.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace sdk;
using ui::testing::TestScreen;

namespace {

const Tweak flag{"General", "Map", "open any level", false};
const Tweak turnTime{"General", "Animations", "portal turn time", 5.0};
const Tweak other{"General", "Ads", "testing", false};

std::shared_ptr<TweakStore> makeStore(bool enabled) {
    return std::make_shared<TweakStore>("Tweaks", std::vector<Tweak>{turnTime, flag, other},
                                        TweakStore::Options{{}, enabled});
}

// The window point at a fraction of a view's width, halfway down it.
ui::Point pointIn(const ui::View& view, const ui::Window& window, double across = 0.5) {
    // Bounds are in the view's own coordinates, hence the conversion: in a view 100 wide, an
    // across of 0.85 is 85 from its left edge before converting.
    const auto bounds = view.bounds();
    return view.convert(ui::Point{bounds.size.width * across, bounds.size.height / 2}, &window);
}

struct Fixture {
    // Members are initialised in this order; the tweak window is built from the screen and the
    // store, so it must stay last.
    TestScreen screen;
    std::shared_ptr<TweakStore> store;
    std::shared_ptr<TweakWindow> tweakWindow;

    explicit Fixture(bool enabled = true)
        : store(makeStore(enabled)), tweakWindow(TweakWindow::make(screen.windowPointer(), store)) {}

    void shake() {
        screen.window().sendShake();
        screen.layout();
    }
    void tap(const ui::View& view, double across = 0.5) {
        screen.tap(pointIn(view, screen.window(), across));
        screen.layout();
    }
};

} // namespace

TEST(TweakWindow, AShakeOpensThePanelWhoseControlsChangeTheStoreAndFollowIt) {
    Fixture fixture;
    fixture.shake();
    const auto panel = fixture.tweakWindow->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(fixture.screen.window().subviews().back(), panel) << "over everything else";
    EXPECT_EQ(fixture.store->value<bool>(flag), false);

    // The cast also pins the kind of control: a Boolean tweak gets a switch, and a number gets a
    // stepper.
    const auto toggle = std::dynamic_pointer_cast<ui::Switch>(panel->controlFor(flag));
    ASSERT_NE(toggle, nullptr);
    fixture.tap(*toggle);
    EXPECT_TRUE(fixture.store->value<bool>(flag));
    EXPECT_FALSE(fixture.store->value<bool>(other)) << "only the tapped tweak";

    const auto stepper = std::dynamic_pointer_cast<ui::Stepper>(panel->controlFor(turnTime));
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(panel->valueText(turnTime), "5");
    // 0.85 falls on the stepper's raising half and 0.15 on its lowering half. With a step of 0.5,
    // two taps take 5.0 to 6.0 and one takes it back to 5.5.
    fixture.tap(*stepper, 0.85);
    fixture.tap(*stepper, 0.85);
    EXPECT_DOUBLE_EQ(fixture.store->value<double>(turnTime), 6.0);
    EXPECT_EQ(panel->valueText(turnTime), "6");
    fixture.tap(*stepper, 0.15);
    EXPECT_DOUBLE_EQ(fixture.store->value<double>(turnTime), 5.5);
    EXPECT_EQ(panel->valueText(turnTime), "5.5");

    // Changes made elsewhere show at once.
    fixture.store->setValue(flag, false);
    EXPECT_FALSE(toggle->isOn());

    // Gives the reset button a second changed tweak to clear, besides turnTime at 5.5.
    fixture.store->setValue(other, true);
    fixture.tap(*panel->resetButton());
    EXPECT_FALSE(fixture.store->hasChangedValue(turnTime));
    EXPECT_FALSE(fixture.store->hasChangedValue(other));
    EXPECT_EQ(panel->valueText(turnTime), "5");
    EXPECT_DOUBLE_EQ(stepper->value(), 5.0);

    EXPECT_TRUE(ui::testing::looksLike(fixture.screen, "tweak-panel"));
}

TEST(TweakWindow, DoneOrASecondShakeClosesThePanel) {
    Fixture fixture;
    // Comparing counts shows that closing takes the panel out of the window, and that panel() does
    // not merely stop returning it.
    const auto before = fixture.screen.window().subviews().size();
    fixture.shake();
    ASSERT_NE(fixture.tweakWindow->panel(), nullptr);
    fixture.tap(*fixture.tweakWindow->panel()->closeButton());
    EXPECT_EQ(fixture.tweakWindow->panel(), nullptr);
    EXPECT_EQ(fixture.screen.window().subviews().size(), before);

    fixture.shake();
    ASSERT_NE(fixture.tweakWindow->panel(), nullptr);
    fixture.shake();
    EXPECT_EQ(fixture.tweakWindow->panel(), nullptr);
    EXPECT_EQ(fixture.screen.window().subviews().size(), before);
}

TEST(TweakWindow, ADisabledStoreOpensNoPanel) {
    Fixture fixture(false);
    const auto before = fixture.screen.window().subviews().size();
    fixture.shake();
    EXPECT_EQ(fixture.tweakWindow->panel(), nullptr);
    EXPECT_EQ(fixture.screen.window().subviews().size(), before);
}

TEST(TweakPanel, NumbersStepByHalfTheirOrderOfMagnitude) {
    // The step is half the power of ten at or below the default's size: 30 has 10, so 5; 0.9 has
    // 0.1, so 0.05. The sign plays no part, and 0, which has no magnitude, takes 0.1.
    const struct {
        double defaultValue;
        double step;
    } cases[] = {{5.0, 0.5}, {0.9, 0.05}, {30.0, 5.0}, {1.0, 0.5}, {-2.0, 0.5}, {0.0, 0.1}};
    for (const auto& item : cases) {
        EXPECT_DOUBLE_EQ(TweakPanel::stepFor(item.defaultValue), item.step) << item.defaultValue;
    }
}
