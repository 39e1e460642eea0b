/*
 * Checks the fade a layer runs when its content changes: what it shows part-way, when it ends, and
 * which transition counts if several are added. The fixture swaps a red image for a blue one
 * without drawing a frame in between, and each test then decides whether a transition is added.
 * The tests move time with the screen's advance, so progress can be compared with exact fractions,
 * and colours are read from one pixel in the middle of the view.
 */
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Layer.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ui {
namespace {

using testing::TestScreen;

const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};

// A red image view on black, turned blue with a fade of one second.
struct Fixture {
    TestScreen screen;
    std::shared_ptr<View> backdrop = std::make_shared<View>(Rect::make(0, 0, 100, 100));
    std::shared_ptr<ImageView> imageView =
        std::make_shared<ImageView>(Image::rounded(red, {100, 100}, {0, 0}));
    Fixture() {
        backdrop->setBackgroundColor(Color::black());
        imageView->setFrame(Rect::make(0, 0, 100, 100));
        screen.window().addSubview(backdrop);
        backdrop->addSubview(imageView);
        imageView->setImage(Image::rounded(blue, {100, 100}, {0, 0}));
    }
    Color shown() {
        screen.render();
        return screen.pixel({50, 50});
    }
};

TEST(LayerTransitionTest, AFadeBlendsTheOldImageIntoTheNewOverItsDuration) {
    Fixture f;
    f.imageView->layer().addTransition({TransitionType::fade, 1.0});
    const struct {
        double at;
        double progress;
    } steps[] = {{0, 0}, {0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}};
    double elapsed = 0;
    for (const auto& step : steps) {
        // advance takes a time step, not a moment, so the time already elapsed is subtracted: from
        // 0.25 to 0.5 it moves by 0.25.
        f.screen.advance(step.at - elapsed);
        elapsed = step.at;
        ASSERT_TRUE(f.imageView->layer().transitionProgress()) << step.at;
        EXPECT_NEAR(*f.imageView->layer().transitionProgress(), step.progress, 1e-9) << step.at;
        // The old image in the remaining share over black, the new one in its share over that.
        const double p = step.progress;
        // At progress 0.25 red covers black with 0.75, then blue lies over that with 0.25: red is
        // 0.75 * 0.75 = 0.5625 and blue 0.25.
        const Color expected{(1 - p) * (1 - p), 0, p, 1};
        EXPECT_TRUE(testing::near(f.shown(), expected)) << step.at;
    }
    f.screen.advance(0.25);
    EXPECT_FALSE(f.imageView->layer().transitionProgress());
    EXPECT_FALSE(f.imageView->layer().hasAnimations());
    EXPECT_TRUE(testing::near(f.shown(), blue));
}

TEST(LayerTransitionTest, WithoutATransitionTheChangeShowsAtOnce) {
    Fixture f;
    EXPECT_FALSE(f.imageView->layer().transitionProgress());
    EXPECT_TRUE(testing::near(f.shown(), blue));
}

TEST(LayerTransitionTest, TheNewestTransitionLeadsAndAKeyReplacesItsOwn) {
    Fixture f;
    Layer& layer = f.imageView->layer();
    layer.addTransition({TransitionType::fade, 1.0}, "swap");
    f.screen.advance(0.5);
    layer.addTransition({TransitionType::fade, 2.0});
    EXPECT_NEAR(*layer.transitionProgress(), 0, 1e-9);
    f.screen.advance(0.5);
    EXPECT_NEAR(*layer.transitionProgress(), 0.25, 1e-9);
    layer.addTransition({TransitionType::fade, 4.0}, "swap");
    f.screen.advance(1.0);
    // The keyed fade has run 1 of 4 seconds, hence 0.25; the one without a key has run 1.5 of 2
    // and would give 0.75.
    EXPECT_NEAR(*layer.transitionProgress(), 0.25, 1e-9);
    EXPECT_EQ(layer.animationKeys(), std::vector<std::string>{"swap"});
    // A transition of no length takes the default quarter second.
    layer.removeAllAnimations();
    layer.addTransition({TransitionType::fade, 0});
    f.screen.advance(0.125);
    EXPECT_NEAR(*layer.transitionProgress(), 0.5, 1e-9);
}

} // namespace
} // namespace ui
