/*
 * Checks that navigation helpers call their completion after the stack has changed, whether the
 * change is immediate, animated, cancelled or queued behind another. A fixture puts a navigation
 * controller on a test screen and turns each completion into a text with the top screen and the
 * transition state. Tests start a change, look at the texts at once, then advance the screen's
 * clock past the transition and look again. The last test covers swapping the delegate for the
 * length of a call.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/NavigationControllerExtensions.hpp"

#include "Platform/UI/NavigationSlideTransition.hpp"
#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/TransitionCoordinator.hpp"
#include "Tests/Support/Platform/RecordingViewController.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::ViewController;
using ui::testing::EventLog;
using ui::testing::RecordingViewController;

std::shared_ptr<RecordingViewController> screenNamed(const std::string& name,
                                                     const std::shared_ptr<EventLog>& log) {
    return std::make_shared<RecordingViewController>(name, log);
}

// A navigation controller showing `root` in a window, and a second screen to push.
struct Fixture {
    ui::testing::TestScreen screen;
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::shared_ptr<RecordingViewController> root = screenNamed("root", log);
    std::shared_ptr<RecordingViewController> next = screenNamed("next", log);
    std::shared_ptr<ui::NavigationController> navigation = std::make_shared<ui::NavigationController>(root);
    // One entry per call, in order, so a completion that ran twice would show up as an extra
    // entry.
    std::vector<std::string> completions;

    // With `shown` false the controller stays out of the window, and an animated push then
    // completes at once.
    explicit Fixture(bool shown = true) {
        if (shown) {
            screen.window().setRootViewController(navigation);
            screen.layout();
        }
    }
    // Builds a completion that records the state at the moment it runs, not when it was made. It
    // captures this fixture by pointer, so the fixture must outlive any pending completion. The
    // cast holds as long as every screen in the stack is a RecordingViewController.
    NavigationCompletion completion(const std::string& name) {
        return [this, name] {
            // The screen is in place by the time it is told.
            completions.push_back(
                name + " top=" +
                std::static_pointer_cast<RecordingViewController>(navigation->topViewController())->name() +
                (navigation->transitionCoordinator() ? " moving" : " settled"));
        };
    }
};

// One navigation change with the completion texts expected before and after time passes.
struct CompletionCase {
    std::string name;
    bool shown;
    std::function<void(Fixture&)> act;
    // What the completion said, at once and then after the transition's time.
    std::vector<std::string> atOnce;
    // The whole list and not just the additions, so a change that completes at once repeats its
    // text here.
    std::vector<std::string> later;
};

TEST(NavigationControllerExtensionsTests, CompletionsRunOnceTheChangeHasHappened) {
    const CompletionCase cases[] = {
        {"push, not animated",
         true,
         [](Fixture& f) { push(*f.navigation, f.next, false, f.completion("push")); },
         {"push top=next settled"},
         {"push top=next settled"}},
        {"push, animated",
         true,
         [](Fixture& f) { push(*f.navigation, f.next, true, f.completion("push")); },
         {},
         {"push top=next settled"}},
        {"push, animated, off screen",
         false,
         [](Fixture& f) { push(*f.navigation, f.next, true, f.completion("push")); },
         {"push top=next settled"},
         {"push top=next settled"}},
        {"pop to root at the root, animated",
         true,
         [](Fixture& f) { popToRoot(*f.navigation, true, f.completion("popToRoot")); },
         {"popToRoot top=root settled"},
         {"popToRoot top=root settled"}},
        {"pop, animated",
         true,
         [](Fixture& f) {
             // Sets up the stack directly on the controller, without animation, so the pop is the
             // one change that reports.
             f.navigation->push(f.next, false);
             pop(*f.navigation, true, f.completion("pop"));
         },
         {},
         {"pop top=root settled"}},
        {"pop to a screen, animated",
         true,
         [](Fixture& f) {
             f.navigation->push(f.next, false);
             f.navigation->push(screenNamed("third", f.log), false);
             // Three screens are stacked, so landing on the middle one tells popTo from both pop
             // and popToRoot.
             popTo(*f.navigation, f.next, true, f.completion("popTo"));
         },
         {},
         {"popTo top=next settled"}},
        {"push, not animated, asked during a running pop",
         true,
         [](Fixture& f) {
             f.navigation->push(f.next, false);
             f.navigation->pop(true);
             // The pop above is still running, so even a push without animation can't report at
             // once. Its completion comes after the pop has ended and "third" is on top.
             push(*f.navigation, screenNamed("third", f.log), false, f.completion("push"));
         },
         {},
         {"push top=third settled"}},
        {"pop to root, not animated",
         true,
         [](Fixture& f) {
             f.navigation->push(f.next, false);
             popToRoot(*f.navigation, false, f.completion("popToRoot"));
         },
         {"popToRoot top=root settled"},
         {"popToRoot top=root settled"}},
    };
    for (const auto& c : cases) {
        // A new fixture for each row, so no stack, clock or pending completion carries over.
        Fixture f(c.shown);
        c.act(f);
        EXPECT_EQ(f.completions, c.atOnce) << c.name;
        // The extra 0.1 goes past the end of the slide, leaving time for completions that follow
        // it.
        f.screen.advance(ui::NavigationSlideTransition::duration + 0.1);
        EXPECT_EQ(f.completions, c.later) << c.name;
    }
}

TEST(NavigationControllerExtensionsTests, AnAnimatedCompletionWaitsForTheMainQueue) {
    Fixture f;
    push(*f.navigation, f.next, true, f.completion("push"));
    // A coordinator exists while the transition runs; without one the next call would dereference
    // null.
    ASSERT_TRUE(f.navigation->transitionCoordinator());
    // The transition ends on the clock; the completion still waits for its own turn on the main queue.
    f.navigation->transitionCoordinator()->notifyWhenTransitionCompletes(
        [&f](bool) { EXPECT_TRUE(f.completions.empty()); });
    f.screen.advance(ui::NavigationSlideTransition::duration + 0.1);
    EXPECT_EQ(f.completions, std::vector<std::string>{"push top=next settled"});
    EXPECT_EQ(f.next->view()->window(), &f.screen.window());
}

TEST(NavigationControllerExtensionsTests, ACancelledTransitionStillCompletes) {
    Fixture f;
    // Delegate and animator in one: it hands itself out as the animator and ends each transition
    // as cancelled.
    struct Cancelling : ui::NavigationControllerDelegate, ui::AnimatedTransitioning {
        double transitionDuration(const ui::TransitionContext*) const override { return 0.1; }
        void animateTransition(const std::shared_ptr<ui::TransitionContext>& context) override {
            // Reports failure after 0.1 seconds on the main run loop. The closure holds the
            // context, which keeps it alive until then.
            platform::RunLoop::main()->postAfter(0.1, [context] { context->completeTransition(false); });
        }
        std::shared_ptr<ui::AnimatedTransitioning>
        animationControllerFor(ui::NavigationController&, ui::NavigationOperation,
                               const std::shared_ptr<ViewController>&,
                               const std::shared_ptr<ViewController>&) override {
            // Shares ownership with the delegate while pointing at its animator base, so the
            // animator keeps the whole object alive.
            return std::shared_ptr<ui::AnimatedTransitioning>(self.lock(), this);
        }
        // Weak, because a strong pointer to itself would keep the object alive forever.
        std::weak_ptr<Cancelling> self;
    };
    auto delegate = std::make_shared<Cancelling>();
    // Has to be set before the push, which asks for the animator and needs the owner.
    delegate->self = delegate;
    f.navigation->setDelegate(delegate);
    push(*f.navigation, f.next, true, f.completion("push"));
    EXPECT_TRUE(f.completions.empty());
    f.screen.advance(0.2);
    // The cancelled push leaves root on top, and the completion still runs, once.
    EXPECT_EQ(f.completions, std::vector<std::string>{"push top=root settled"});
}

TEST(NavigationControllerExtensionsTests, WithoutACompletionTheActionStillRunsOnce) {
    Fixture f;
    int runs = 0;
    // No completion is passed, and the action has already run when the call returns.
    perform(
        *f.navigation, [&] { ++runs; }, true);
    EXPECT_EQ(runs, 1);
    f.navigation->push(f.next, false);
    pop(*f.navigation, true);
    f.screen.advance(ui::NavigationSlideTransition::duration + 0.1);
    EXPECT_EQ(f.navigation->topViewController(), f.root);
}

class Delegate : public ui::NavigationControllerDelegate {};

TEST(NavigationControllerExtensionsTests, DelegateIsSwappedOnlyForTheBody) {
    Fixture f;
    auto previous = std::make_shared<Delegate>(), temporary = std::make_shared<Delegate>();
    f.navigation->setDelegate(previous);
    bool ran = false;
    // The body runs before the call returns, so `ran` can be checked right after it, and by then
    // the earlier delegate is back.
    withDelegate(*f.navigation, temporary, [&] {
        ran = true;
        EXPECT_EQ(f.navigation->delegate(), temporary);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(f.navigation->delegate(), previous);
}

} // namespace
} // namespace pellwyn
