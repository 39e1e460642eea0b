/*
 * Checks a navigation controller from outside: the order of its stack, which screen is in the
 * window, the move and appearance callbacks, and when completions run. Screens made by the fixture
 * write their callbacks to a shared log; take returns the entries and empties it, so each
 * comparison covers only what happened since the last one. An animated change starts at the call
 * and ends when the test has advanced the clock by the slide's duration, or by that of the
 * delegate's animator. Changes made while another runs wait their turn, and a controller outside
 * the window changes at once.
 */
#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/UI/EmitterLayer.hpp"
#include "Platform/UI/GestureRecognizer.hpp"
#include "Platform/UI/LayerAnimation.hpp"
#include "Platform/UI/NavigationController.hpp"
#include "Platform/UI/NavigationSlideTransition.hpp"
#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/TransitionQueue.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/RecordingStage.hpp"
#include "Tests/Support/Platform/RecordingViewController.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

using testing::ManualAnimator;
using testing::RecordingViewController;

using Log = std::vector<std::string>;
// Advancing by exactly this much ends one default push or pop.
constexpr double slide = NavigationSlideTransition::duration;

// Records which operation each animated change asks for and hands out the same animator every
// time. Its contexts therefore gather in one list, and each of its transitions lasts 1.75 seconds.
class OperationDelegate : public NavigationControllerDelegate {
public:
    std::shared_ptr<ManualAnimator> animator = std::make_shared<ManualAnimator>(1.75);
    std::vector<NavigationOperation> operations;

    std::shared_ptr<AnimatedTransitioning>
    animationControllerFor(NavigationController&, NavigationOperation operation,
                           const std::shared_ptr<ViewController>&,
                           const std::shared_ptr<ViewController>&) override {
        operations.push_back(operation);
        return animator;
    }
};

// A window whose root is a navigation controller holding only home. The bar is hidden so that
// screens fill the controller, and the log is cleared after the first layout, so a test starts
// with home already shown and no entries from the setup. home must be declared before navigation,
// which is built from it.
struct Fixture : testing::RecordingStage {
    std::shared_ptr<RecordingViewController> home = make("home");
    std::shared_ptr<NavigationController> navigation = std::make_shared<NavigationController>(home);

    Fixture() {
        navigation->setNavigationBarHidden(true);
        screen.window().setRootViewController(navigation);
        screen.layout();
        log->clear();
    }
    // The cast is unchecked, so this may be used only while the stack holds nothing but recording
    // controllers, not when a navigation controller is nested in it.
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (const auto& controller : navigation->viewControllers()) {
            names.push_back(static_cast<RecordingViewController&>(*controller).name());
        }
        return names;
    }
};

TEST(NavigationTest, AnAnimatedPushCompletesWhenItsTransitionEnds) {
    Fixture f;
    auto level = f.make("level");
    bool pushed = false;
    f.navigation->push(level, true, [&] { pushed = true; });
    EXPECT_FALSE(pushed);
    // Stack and parent change within the call itself; didAppear, didMove and the completion wait
    // for the end of the animation.
    EXPECT_EQ(f.stack(), (std::vector<std::string>{"home", "level"}));
    EXPECT_EQ(level->parent(), f.navigation.get());
    EXPECT_EQ(level->navigationController(), f.navigation);

    f.screen.advance(slide / 2);
    EXPECT_FALSE(pushed);
    EXPECT_TRUE(f.inWindow(f.home));
    EXPECT_EQ(level->appearanceState(), AppearanceState::appearing);
    f.screen.advance(slide / 2);
    EXPECT_TRUE(pushed);
    EXPECT_EQ(level->appearanceState(), AppearanceState::appeared);
    // The star marks callbacks that were told the change is animated. The old screen is told
    // before the new one at both ends, and didMove comes last, once the push has finished.
    EXPECT_EQ(f.take(), (Log{"level.willMove", "level.didLoad", "home.willDisappear*", "level.willAppear*",
                             "home.didDisappear*", "level.didAppear*", "level.didMove"}));
    // A covered screen leaves the window; the new one fills the navigation controller.
    EXPECT_FALSE(f.inWindow(f.home));
    EXPECT_EQ(level->view()->frame(), f.navigation->view()->bounds());
}

TEST(NavigationTest, WithoutAnimationTheCompletionRunsBeforeTheCallReturns) {
    Fixture f;
    auto level = f.make("level");
    bool pushed = false;
    f.navigation->push(level, false, [&] { pushed = true; });
    EXPECT_TRUE(pushed);
    EXPECT_EQ(f.take(), (Log{"level.willMove", "level.didLoad", "home.willDisappear", "level.willAppear",
                             "home.didDisappear", "level.didAppear", "level.didMove"}));

    bool popped = false;
    f.navigation->pop(false, [&] { popped = true; });
    EXPECT_TRUE(popped);
    // A pop mirrors the push: the leaving screen gets the move calls with nil, first and last, and
    // the screen below appears again without loading its view anew.
    EXPECT_EQ(f.take(), (Log{"level.willMove(nil)", "level.willDisappear", "home.willAppear",
                             "level.didDisappear", "home.didAppear", "level.didMove(nil)"}));
    EXPECT_EQ(level->parent(), nullptr);
}

TEST(NavigationTest, StackChangesAndTheirCompletions) {
    // act makes the changes and passes the completion to the last of them. completesAtOnce is true
    // where nothing has to move, so the completion runs before act returns.
    struct Case {
        const char* name;
        std::function<void(Fixture&, std::function<void()>)> act;
        std::vector<std::string> stack;
        bool completesAtOnce;
    };
    const std::vector<Case> cases = {
        {"pop to root already at root",
         [](Fixture& f, auto done) { f.navigation->popToRoot(true, done); },
         {"home"},
         true},
        {"pop the root", [](Fixture& f, auto done) { f.navigation->pop(true, done); }, {"home"}, true},
        {"pop to root",
         [](Fixture& f, auto done) {
             f.navigation->push(f.make("a"), false);
             f.navigation->push(f.make("b"), false);
             f.navigation->popToRoot(true, done);
         },
         {"home"},
         false},
        {"pop to a middle screen",
         [](Fixture& f, auto done) {
             auto a = f.make("a");
             f.navigation->push(a, false);
             f.navigation->push(f.make("b"), false);
             f.navigation->popTo(a, true, done);
         },
         {"home", "a"},
         false},
        {"replace the stack",
         [](Fixture& f, auto done) {
             f.navigation->setViewControllers({f.make("x"), f.make("y")}, true, done);
         },
         {"x", "y"},
         false},
        {"a push waits for the one running",
         [](Fixture& f, auto done) {
             f.navigation->push(f.make("a"), true);
             f.navigation->push(f.make("b"), true, done);
         },
         {"home", "a", "b"},
         false},
        {"a pop waits for the push it follows",
         [](Fixture& f, auto done) {
             // Three transitions follow each other here: a, then b, then the pop of b, which
             // leaves home and a.
             f.navigation->push(f.make("a"), true);
             f.navigation->push(f.make("b"), true);
             f.navigation->pop(true, done);
         },
         {"home", "a"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // A count rather than a flag, so that a completion run twice fails the test.
        int completions = 0;
        c.act(f, [&] { ++completions; });
        EXPECT_EQ(completions, c.completesAtOnce ? 1 : 0);
        // The longest case queues two pushes and a pop, one slide each, so three slides are enough
        // for every case.
        f.screen.advance(3 * slide);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(f.stack(), c.stack);
        // Exactly the top screen is on screen, and every screen in the stack is a child.
        for (const auto& controller : f.navigation->viewControllers()) {
            EXPECT_EQ(f.inWindow(controller), controller == f.navigation->topViewController());
            EXPECT_EQ(controller->parent(), f.navigation.get());
        }
        EXPECT_EQ(f.navigation->children().size(), c.stack.size());
        EXPECT_EQ(f.navigation->topViewController()->appearanceState(), AppearanceState::appeared);
        EXPECT_TRUE(f.screen.window().transitions().isIdle());
        EXPECT_TRUE(f.reports.empty());
    }
}

TEST(NavigationTest, TheDefaultPushSlidesTheNewScreenInFromTheRight) {
    Fixture f;
    const Color blue{0, 0, 1, 1}, red{1, 0, 0, 1};
    f.home->view()->setBackgroundColor(blue);
    auto level = f.make("level");
    level->view()->setBackgroundColor(red);
    f.navigation->push(level, true);
    f.screen.advance(slide / 2); // half-way in time is half-way in space on the symmetric curve
    f.screen.render();
    // Half-way the border between the screens is in the middle, so 45% of the width still shows
    // blue and 55% already red.
    const double width = f.screen.window().bounds().width();
    EXPECT_TRUE(testing::near(f.screen.pixel({width * 0.45, 400}), blue));
    EXPECT_TRUE(testing::near(f.screen.pixel({width * 0.55, 400}), red));
    f.screen.advance(slide / 2);
    f.screen.render();
    EXPECT_TRUE(testing::near(f.screen.pixel({2, 400}), red));
}

TEST(NavigationTest, TheDelegateSuppliesAnAnimatorPerOperation) {
    Fixture f;
    auto delegate = std::make_shared<OperationDelegate>();
    f.navigation->setDelegate(delegate);
    auto level = f.make("level");
    bool pushed = false;
    f.navigation->push(level, true, [&] { pushed = true; });
    ASSERT_EQ(delegate->animator->contexts.size(), 1u);
    const auto& context = *delegate->animator->contexts[0];
    EXPECT_EQ(context.fromViewController(), f.home);
    EXPECT_EQ(context.toViewController(), level);
    EXPECT_EQ(context.containerView().get(), f.home->view()->superview());
    // 1.7 is just short of the animator's 1.75 seconds; the next 0.05 completes it.
    f.screen.advance(1.7);
    EXPECT_FALSE(pushed);
    f.screen.advance(0.05);
    EXPECT_TRUE(pushed);

    f.navigation->popToRoot(true);
    f.screen.advance(1.75);
    // Setting a stack with a new screen on top of home counts as a push, so the record reads push,
    // pop, push.
    f.navigation->setViewControllers({f.home, f.make("next")}, true);
    f.screen.advance(1.75);
    EXPECT_EQ(delegate->operations,
              (std::vector<NavigationOperation>{NavigationOperation::push, NavigationOperation::pop,
                                                NavigationOperation::push}));
    // Without animation the delegate is not asked.
    f.navigation->pop(false);
    EXPECT_EQ(delegate->operations.size(), 3u);
}

TEST(NavigationTest, TouchesAreIgnoredWhileATransitionRuns) {
    Fixture f;
    auto level = f.make("level");
    int taps = 0;
    level->view()->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    f.navigation->push(level, true);
    // A tenth of the slide is left, so the tap is still dropped; the same tap counts once the rest
    // has passed.
    f.screen.advance(slide * 0.9);
    f.screen.tap({200, 400});
    EXPECT_EQ(taps, 0);
    f.screen.advance(slide * 0.1);
    f.screen.tap({200, 400});
    EXPECT_EQ(taps, 1);
}

// A screen may be in one stack, and there only once. Pushing it again, or pushing one that another
// navigation controller holds, leaves the stack as it was and writes one report each time. The
// completion of the repeated push does not run.
TEST(NavigationTest, RefusesAScreenThatIsAlreadyInTheStackOrElsewhere) {
    Fixture f;
    auto level = f.make("level");
    f.navigation->push(level, false);
    bool completed = false;
    f.navigation->push(level, false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    auto other = std::make_shared<NavigationController>(f.make("elsewhere"));
    f.navigation->push(other->topViewController(), false);
    EXPECT_EQ(f.stack(), (std::vector<std::string>{"home", "level"}));
    ASSERT_EQ(f.reports.size(), 2u);
    EXPECT_EQ(f.reports[0].message, "navigation refused");
}

TEST(NavigationTest, ACoveredScreenCostsNothingUntilItReturns) {
    Fixture f;
    // The home screen keeps something moving: a spinning badge and falling dust.
    f.addSpinner(*f.home->view());
    auto dust = EmitterLayer::make(std::make_shared<platform::SeededRandom>(3));
    dust->setFrame(f.home->view()->bounds());
    auto mote = EmitterCell::make();
    mote->birthRate = 1;
    // Motes outlive the whole test, so none of them dies: an emitter left running for the 60
    // seconds would add about 60, and an unchanged count shows that it stood still.
    mote->lifetime = 100;
    dust->setEmitterCells({mote});
    f.home->view()->layer().addSublayer(dust);
    f.screen.advance(2.5);
    ASSERT_TRUE(f.screen.window().isAnimating());
    const auto motes = dust->particleCount();
    ASSERT_GT(motes, 0u);

    f.navigation->push(f.make("level"), true);
    f.screen.advance(slide);
    EXPECT_FALSE(f.inWindow(f.home));
    EXPECT_FALSE(dust->isRunning());
    // Spinner and dust both left the window with home, so nothing asks for frames any more.
    EXPECT_FALSE(f.screen.window().isAnimating());
    f.screen.advance(60);
    EXPECT_EQ(dust->particleCount(), motes);

    f.navigation->pop(true);
    f.screen.advance(slide);
    EXPECT_TRUE(f.inWindow(f.home));
    EXPECT_TRUE(dust->isRunning());
    EXPECT_TRUE(f.screen.window().isAnimating());
    f.screen.advance(2);
    EXPECT_GT(dust->particleCount(), motes);
}

// Asking for animation makes no difference outside a window: the push is complete when the call
// returns. No views load either, and once the controller becomes the window's root, only the top
// screen loads its view; the covered one still does not.
TEST(NavigationTest, OffScreenChangesHappenAtOnce) {
    Fixture f;
    auto offScreen = std::make_shared<NavigationController>(f.make("root"));
    bool pushed = false;
    offScreen->push(f.make("next"), true, [&] { pushed = true; });
    EXPECT_TRUE(pushed);
    EXPECT_EQ(offScreen->viewControllers().size(), 2u);
    // Nothing appears before the controller is on screen; then only the top does.
    EXPECT_EQ(f.take(), (Log{"root.willMove", "root.didMove", "next.willMove", "next.didMove"}));
    f.screen.window().setRootViewController(offScreen);
    EXPECT_EQ(f.take(), (Log{"next.didLoad", "home.willDisappear", "home.didDisappear", "next.willAppear",
                             "next.didAppear"}));
}

// The navigation controllers themselves write nothing to the log, so what shows is what they pass
// on. Only the top screen of the inner stack hears of the outer pop, and it gets no move calls
// then, since its parent is still the inner controller.
TEST(NavigationTest, AppearanceReachesScreensInNestedStacks) {
    Fixture f;
    auto innerRoot = f.make("innerRoot");
    auto inner = std::make_shared<NavigationController>(innerRoot);
    f.navigation->push(inner, true);
    f.screen.advance(slide);
    EXPECT_EQ(f.take(),
              (Log{"innerRoot.willMove", "innerRoot.didMove", "innerRoot.didLoad", "home.willDisappear*",
                   "innerRoot.willAppear*", "home.didDisappear*", "innerRoot.didAppear*"}));
    auto deep = f.make("deep");
    inner->push(deep, true);
    f.screen.advance(slide);
    EXPECT_EQ(f.take(), (Log{"deep.willMove", "deep.didLoad", "innerRoot.willDisappear*", "deep.willAppear*",
                             "innerRoot.didDisappear*", "deep.didAppear*", "deep.didMove"}));
    f.navigation->popToRoot(true);
    f.screen.advance(slide);
    EXPECT_EQ(f.take(),
              (Log{"deep.willDisappear*", "home.willAppear*", "deep.didDisappear*", "home.didAppear*"}));
}

TEST(NavigationTest, AppearanceReachesChildrenOfAScreenTwoStacksDown) {
    Fixture f;
    auto inner = std::make_shared<NavigationController>(f.make("innerRoot"));
    f.navigation->push(inner, false);
    // A container screen with a child, pushed on the inner stack.
    auto container = f.make("container");
    auto child = f.make("child");
    // Adding a child by hand takes these four steps, with the will call before and the did call
    // after. Doing it before the push also loads both views, which is why the logs below have no
    // didLoad for them.
    child->willMoveToParent(container.get());
    container->view()->addSubview(child->view());
    container->addChild(child);
    child->didMoveToParent(container.get());
    f.take();
    inner->push(container, true);
    f.screen.advance(slide);
    EXPECT_EQ(f.take(), (Log{"container.willMove", "innerRoot.willDisappear*", "container.willAppear*",
                             "child.willAppear*", "innerRoot.didDisappear*", "container.didAppear*",
                             "child.didAppear*", "container.didMove"}));
    // The outer stack covers the inner one: the whole branch goes, deepest last.
    f.navigation->push(f.make("settings"), true);
    f.screen.advance(slide);
    EXPECT_EQ(f.take(), (Log{"settings.willMove", "settings.didLoad", "container.willDisappear*",
                             "child.willDisappear*", "settings.willAppear*", "container.didDisappear*",
                             "child.didDisappear*", "settings.didAppear*", "settings.didMove"}));
    EXPECT_FALSE(f.inWindow(child));
    f.navigation->pop(true);
    f.screen.advance(slide);
    EXPECT_EQ(f.take(), (Log{"settings.willMove(nil)", "settings.willDisappear*", "container.willAppear*",
                             "child.willAppear*", "settings.didDisappear*", "container.didAppear*",
                             "child.didAppear*", "settings.didMove(nil)"}));
    EXPECT_TRUE(f.inWindow(child));
}

TEST(NavigationTest, TheBarTakesRoomAndItsBackButtonPops) {
    Fixture f;
    const double top = f.screen.window().screenSafeAreaInsets().top;
    // With the bar hidden the screen starts at the very top, safe area or not; once shown, the bar
    // pushes it down by the inset plus its own height.
    EXPECT_EQ(f.home->view()->convert(Point{0, 0}, nullptr), (Point{0, 0}));
    f.navigation->setNavigationBarHidden(false);
    f.screen.layout();
    EXPECT_EQ(f.home->view()->convert(Point{0, 0}, nullptr),
              (Point{0, top + NavigationController::barHeight}));

    f.navigation->push(f.make("level"), false);
    f.screen.layout();
    // The tap lands near the left edge at half the bar's height, where the back button is; the pop
    // it starts gets one slide to finish.
    f.screen.tap({30, top + NavigationController::barHeight / 2});
    f.screen.advance(slide);
    EXPECT_EQ(f.stack(), std::vector<std::string>{"home"});
}

} // namespace
} // namespace ui

namespace ui {
namespace {

class PortraitScreen : public ViewController {
public:
    bool prefersStatusBarHidden() const override { return true; }
    bool shouldAutorotate() const override { return false; }
    InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return InterfaceOrientation::portrait | InterfaceOrientation::portraitUpsideDown;
    }
};

// The first two answers are the same with and without a screen, so the mask tells the two cases
// apart: 30 = 2 + 4 + 8 + 16 for an empty stack, against 6 = 2 + 4, the two portrait bits of the
// top screen.
TEST(NavigationTest, AnswersForItsTopScreen) {
    NavigationController empty;
    EXPECT_TRUE(empty.prefersStatusBarHidden());
    EXPECT_FALSE(empty.shouldAutorotate());
    EXPECT_EQ(empty.supportedInterfaceOrientations(), 30u);

    NavigationController withTop(std::make_shared<PortraitScreen>());
    EXPECT_TRUE(withTop.prefersStatusBarHidden());
    EXPECT_FALSE(withTop.shouldAutorotate());
    EXPECT_EQ(withTop.supportedInterfaceOrientations(), 6u);
}

} // namespace
} // namespace ui
