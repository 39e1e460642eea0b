/*
 * Checks the loading overlay's geometry, animation and pixels on a headless screen. The first test
 * lays the overlay out at several frames and reads back where its loader lands. The second puts it
 * over a white view, moves the screen's clock through several animation rounds, and then samples
 * rendered pixels for both the dimming and the loader.
 */
#include "Sources/Common/View/LoadingView.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

TEST(LoadingViewTest, TheLoaderIsAFixedSquareInTheMiddleWhateverTheOverlay) {
    const ui::Rect frames[] = {
        ui::Rect::make(0, 0, 390, 844),
        ui::Rect::make(20, 40, 100, 60),
        ui::Rect::make(0, 0, 30, 30),
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(::testing::Message() << frame.width() << " x " << frame.height());
        TestScreen screen;
        auto loading = std::make_shared<LoadingView>(frame);
        screen.window().addSubview(loading);
        screen.layout();
        const ui::Rect loader = loading->loadingView()->frame();
        EXPECT_NEAR(loader.width(), 55, 1e-6);
        EXPECT_NEAR(loader.height(), 55, 1e-6);
        // The loader's frame is in the overlay's coordinates, so the overlay's origin plays no
        // part: at 20, 40 with size 100 x 60 the centre is 50, 30. In the 30 x 30 overlay the
        // loader keeps its size and spans -12.5 to 42.5.
        EXPECT_NEAR(loader.center().x, frame.width() / 2, 1e-6);
        EXPECT_NEAR(loader.center().y, frame.height() / 2, 1e-6);
    }
}

TEST(LoadingViewTest, DimsWhatIsBehindAndKeepsTheLoaderTurning) {
    TestScreen screen;
    auto behind = std::make_shared<ui::View>(screen.window().bounds());
    behind->setBackgroundColor(ui::Color::whiteColor());
    screen.window().addSubview(behind);
    auto loading = std::make_shared<LoadingView>(screen.window().bounds());
    screen.window().addSubview(loading);
    screen.layout();

    const auto& loader = *loading->loadingView();
    ASSERT_NE(loader.animation(), nullptr);
    EXPECT_EQ(loader.contentMode(), ui::ContentMode::scaleAspectFit);
    EXPECT_TRUE(loader.isAnimationPlaying());
    // Many rounds later it still plays: the loop never ends by itself.
    const double round = loader.animation()->duration();
    screen.advance(round * 0.5);
    const double halfway = loader.currentProgress();
    EXPECT_GT(halfway, 0.1);
    // Whole rounds bring the animation back to the same phase, so the progress must again be close
    // to the halfway reading.
    for (int i = 0; i < 5; ++i) {
        screen.advance(round);
    }
    EXPECT_TRUE(loader.isAnimationPlaying());
    EXPECT_NEAR(loader.currentProgress(), halfway, 0.05);

    screen.render();
    // White under half-transparent black, away from the loader.
    EXPECT_TRUE(ui::testing::near(screen.pixel({20, 100}), ui::Color::white(0.5), 0.02));
    // The loader draws something in its square.
    bool drawn = false;
    // The samples stay within 20 of 195, 422, inside a 55-wide square centred there, which reaches
    // 27.5 each way. One pixel that differs from the dimmed white is enough and ends both loops.
    for (double x = -20; x <= 20 && !drawn; x += 2) {
        for (double y = -20; y <= 20 && !drawn; y += 2) {
            drawn = !ui::testing::near(screen.pixel({195 + x, 422 + y}), ui::Color::white(0.5), 0.05);
        }
    }
    EXPECT_TRUE(drawn);
}

} // namespace
} // namespace pellwyn
