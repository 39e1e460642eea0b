/*
 * Tests the base screen: its one-time appearance hook, its backgrounds, its whole-screen answers
 * and the ownership of its transitioning delegate. A background becomes two things on screen, the
 * view's own colour and an image view at the very back, and the tests read both. It is applied
 * when the view loads; one set later waits for updateBackground. The appearance test moves a
 * screen through a navigation stack and advances the simulated clock so that the transitions can
 * end.
 */
#include "Platform/Core/Bundle.hpp"
#include "Platform/UI/AnimatedTransitioning.hpp"
#include "Platform/UI/NavigationSlideTransition.hpp"
#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

class FirstAppearanceScreen : public BaseViewController {
public:
    using BaseViewController::BaseViewController;
    // One entry per call, holding the flag passed in, so both the number of calls and their
    // argument can be checked.
    std::vector<bool> firstAppearances;

protected:
    void viewDidFirstAppear(bool animated) override { firstAppearances.push_back(animated); }
};

TEST(BaseViewControllerTest, TheFirstAppearanceHookRunsOnceWithTheFirstAnimatedFlag) {
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "pushed animated" : "pushed plainly");
        TestScreen screen;
        auto home = std::make_shared<BaseViewController>();
        auto navigation = std::make_shared<BaseNavigationController>(home);
        screen.window().setRootViewController(navigation);
        screen.layout();
        auto level = std::make_shared<FirstAppearanceScreen>();
        // Creating the screen does not count as an appearance.
        EXPECT_FALSE(level->isFirstAppeared());

        navigation->push(level, animated);
        // Gives an animated push time to finish before the hook is checked; the plain push needs
        // no wait.
        screen.advance(1);
        EXPECT_TRUE(level->isFirstAppeared());
        EXPECT_EQ(level->firstAppearances, std::vector<bool>{animated});

        // Covered and shown again, both ways.
        navigation->push(std::make_shared<BaseViewController>(), !animated);
        // The covering screen uses the opposite flag, so a second hook call cannot hide behind one
        // fixed way of moving.
        screen.advance(1);
        navigation->pop(true);
        screen.advance(1);
        // Shows that the screen really did appear a second time, without which the unchanged list
        // below would prove nothing.
        EXPECT_EQ(level->appearanceState(), ui::AppearanceState::appeared);
        EXPECT_EQ(level->firstAppearances, std::vector<bool>{animated});
    }
}

TEST(BaseViewControllerTest, EachBackgroundShowsAsItShould) {
    const auto image = ui::Image::named("blue_background");
    ASSERT_NE(image, nullptr);
    const ui::Color ground = ui::Color::rgb255(150, 198, 208);
    struct Case {
        const char* name;
        std::shared_ptr<BaseViewController> screen;
        ui::Color viewColor;
        // Whether the image view is visible, which is separate from whether it has a picture.
        bool imageShown;
        std::shared_ptr<const ui::Image> image;
    };
    // The null picture still counts as an image background: the view stays clear and the image
    // view is shown empty. With no background given, the view is white.
    const Case cases[] = {
        {"image", std::make_shared<BaseViewController>(Background::image(image)), ui::Color::clear(), true,
         image},
        {"no image", std::make_shared<BaseViewController>(Background::image(nullptr)), ui::Color::clear(),
         true, nullptr},
        {"colour", std::make_shared<BaseViewController>(Background::color(ground)), ground, false, nullptr},
        {"clear", std::make_shared<BaseViewController>(Background::clear()), ui::Color::clear(), false,
         nullptr},
        {"plain", std::make_shared<BaseViewController>(), ui::Color::whiteColor(), false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each row, so nothing of the previous screen remains behind it.
        TestScreen screen;
        screen.window().setRootViewController(c.screen);
        screen.layout();
        const auto& view = *c.screen->view();
        const auto& backgroundView = c.screen->backgroundView();
        EXPECT_EQ(view.backgroundColor(), c.viewColor);
        EXPECT_EQ(!backgroundView->isHidden(), c.imageShown);
        EXPECT_EQ(backgroundView->image(), c.image);
        // Guards the call to front below, which is undefined on an empty list.
        ASSERT_FALSE(view.subviews().empty());
        // At the back, so whatever a screen adds later is drawn over it.
        EXPECT_EQ(view.subviews().front(), backgroundView);
        EXPECT_EQ(backgroundView->frame(), view.bounds());
        // Set even where the image view is hidden, so a picture applied later needs no further
        // setup.
        EXPECT_EQ(backgroundView->contentMode(), ui::ContentMode::scaleAspectFill);
    }
}

TEST(BaseViewControllerTest, TheLevelsGroundFollowsTheProgress) {
    const auto blue = Background::image(ui::Image::named("blue_background"));
    const auto orange = Background::image(ui::Image::named("orange_background"));
    const auto pale = Background::color(ui::Color::rgb255(150, 198, 208));
    struct Case {
        double progress;
        Background background;
    };
    // Both ends of the middle range belong to blue: 0.19 is pale and 0.2 blue, 0.6 is blue and
    // 0.61 orange. Progress beyond 1, such as 7, stays orange.
    for (const auto& c : {Case{0, pale}, Case{0.19, pale}, Case{0.2, blue}, Case{0.45, blue}, Case{0.6, blue},
                          Case{0.61, orange}, Case{1.0, orange}, Case{7, orange}}) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(Background::forProgress(Percent(c.progress)), c.background);
    }
}

TEST(BaseViewControllerTest, ALaterBackgroundShowsOnlyOnceApplied) {
    TestScreen screen;
    auto base = std::make_shared<BaseViewController>(Background::color(ui::Color::black()));
    screen.window().setRootViewController(base);
    screen.layout();
    // The view is already loaded, so this stores the background and leaves the screen as it was.
    base->setBackground(Background::image(ui::Image::named("orange_background")));
    EXPECT_EQ(base->view()->backgroundColor(), ui::Color::black());
    EXPECT_TRUE(base->backgroundView()->isHidden());
    // Both parts must change together: the black colour goes and the image view appears.
    base->updateBackground();
    EXPECT_EQ(base->view()->backgroundColor(), ui::Color::clear());
    EXPECT_FALSE(base->backgroundView()->isHidden());
    EXPECT_NE(base->backgroundView()->image(), nullptr);
}

// Renders each background full screen and probes the middle, or the corners of a picture.
TEST(BaseViewControllerTest, BackgroundsDrawOverTheWholeScreen) {
    const ui::Color ground = ui::Color::rgb255(150, 198, 208);
    struct Case {
        const char* file;
        Background background;
        // Left empty for the pictures, which have no single colour to compare with.
        std::optional<ui::Color> middle;
    };
    const Case cases[] = {
        {"background_blue", Background::image(ui::Image::named("blue_background")), std::nullopt},
        {"background_orange", Background::image(ui::Image::named("orange_background")), std::nullopt},
        {"background_ground", Background::color(ground), ground},
        {"background_white", Background::color(ui::Color::whiteColor()), ui::Color::whiteColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TestScreen screen;
        screen.window().setRootViewController(std::make_shared<BaseViewController>(c.background));
        screen.layout();
        // Pixels are read from the rendered frame, so this has to come after the layout and before
        // the probes.
        screen.render();
        if (c.middle) {
            // The centre of the 390 by 844 screen. The second probe lies near the bottom left
            // corner, so a fill that stops short is caught.
            EXPECT_TRUE(ui::testing::near(screen.pixel({195, 422}), *c.middle));
            EXPECT_TRUE(ui::testing::near(screen.pixel({2, 842}), *c.middle));
        } else {
            // The picture covers every corner, aspect-filled.
            for (const ui::Point corner :
                 {ui::Point{1, 1}, ui::Point{389, 1}, ui::Point{1, 843}, ui::Point{389, 843}}) {
                // Tests coverage, not colour: the view behind a picture is clear, so it would not
                // fill in a corner that the picture missed.
                EXPECT_DOUBLE_EQ(screen.pixel(corner).alpha, 1.0);
            }
        }
    }
}

TEST(BaseViewControllerTest, AnswersForAWholeScreenGame) {
    BaseViewController base;
    EXPECT_TRUE(base.prefersStatusBarHidden());
    EXPECT_TRUE(base.prefersHomeIndicatorAutoHidden());
    // The bits 2 and 4, a narrower set than the 30 that an empty navigation stack answers with.
    EXPECT_EQ(base.supportedInterfaceOrientations(), 6u);
}

class NoAnimation : public ui::ViewControllerTransitioningDelegate {};

TEST(BaseViewControllerTest, KeepsItsTransitioningDelegateAlive) {
    BaseViewController base;
    std::weak_ptr<NoAnimation> watched;
    {
        // Owned by nothing but the controller once this block ends.
        auto delegate = std::make_shared<NoAnimation>();
        watched = delegate;
        base.setStrongTransitioningDelegate(delegate);
    }
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(base.transitioningDelegate(), watched.lock());
    // Clearing must let go of the owning reference as well as the delegate in use. The lock above
    // made just a temporary owner, so it does not keep the object alive here.
    base.setStrongTransitioningDelegate(nullptr);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(base.transitioningDelegate(), nullptr);
}

} // namespace
} // namespace pellwyn
