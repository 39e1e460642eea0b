/*
 * Drives a window through a test screen to pin down when a new frame is due. prepareFrame() tells
 * whether there is anything to draw, render() draws it, and advance() moves the clock handed to
 * frame callbacks. The tests change views or callbacks between those calls, so the order of the
 * calls is part of what they check.
 */
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

TEST(WindowFrameTest, NothingIsDrawnAgainUntilSomethingChanges) {
    TestScreen screen;
    auto view = std::make_shared<View>(Rect::make(0, 0, 10, 10));
    screen.window().addSubview(view);
    EXPECT_TRUE(screen.window().prepareFrame());
    screen.render();
    EXPECT_FALSE(screen.window().prepareFrame());
    EXPECT_FALSE(screen.window().isAnimating());
    view->setCenter({50, 50});
    EXPECT_TRUE(screen.window().prepareFrame());
}

TEST(WindowFrameTest, FrameCallbacksRunWithTheClockWhileTheyAreHeld) {
    TestScreen screen;
    std::vector<double> times;
    auto observer = screen.window().addFrameCallback([&](double now) { times.push_back(now); });
    EXPECT_TRUE(screen.window().isAnimating());
    screen.advance(0.5);
    screen.advance(0.25);
    EXPECT_EQ(times, (std::vector<double>{0.5, 0.75}));
    // The returned observer keeps the callback registered; letting it go ends the animation, so
    // the next advance() adds no third time.
    observer.reset();
    EXPECT_FALSE(screen.window().isAnimating());
    screen.advance(1);
    EXPECT_EQ(times.size(), 2u);
}

TEST(WindowFrameTest, AFrameCallbackThatChangesNothingDrawsNothing) {
    TestScreen screen;
    auto view = std::make_shared<View>(Rect::make(0, 0, 10, 10));
    screen.window().addSubview(view);
    // Without this render the newly added view would still be waiting to be drawn, and the first
    // prepareFrame() below would be true whatever the callback did.
    screen.render();
    // A looping animation ticks on every frame but shows a new picture on only some of them.
    bool changes = false;
    auto observer = screen.window().addFrameCallback([&](double) {
        if (changes) {
            view->setNeedsDisplay();
        }
    });
    EXPECT_FALSE(screen.window().prepareFrame());
    changes = true;
    EXPECT_TRUE(screen.window().prepareFrame());
    screen.render();
    changes = false;
    EXPECT_FALSE(screen.window().prepareFrame());
}

TEST(WindowFrameTest, TheDeviceChoosesTheScreen) {
    TestScreen pad(platform::DeviceProfile::pad(), 1.0);
    EXPECT_EQ(pad.window().bounds(), Rect::make(0, 0, 820, 1180));
    EXPECT_EQ(pad.window().screenSafeAreaInsets(), (EdgeInsets{24, 0, 20, 0}));
    const auto& bitmap = pad.render();
    EXPECT_EQ(bitmap.width(), 820);
    EXPECT_EQ(bitmap.height(), 1180);
    TestScreen phone(platform::DeviceProfile::phone(), 3.0);
    // The bitmap is in pixels, points times scale: 1170 / 3 is a screen 390 points wide.
    EXPECT_EQ(phone.render().width(), 1170);
}

} // namespace
} // namespace ui
