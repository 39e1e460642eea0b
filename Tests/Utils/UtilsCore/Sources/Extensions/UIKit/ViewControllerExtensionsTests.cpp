/*
 * Checks how child screens are added, embedded, removed, animated and dismissed, by comparing the
 * exact order of lifecycle events with an expected list. A fixture puts a parent on a test screen
 * and gives the child, the animator and the completion callbacks one shared log, so events from
 * different sources fall into a single sequence. Tests clear that log after their setup when only
 * later events matter. Animated cases stop halfway: the animator keeps its completion until the
 * test calls it, and the main loop runs only when the test drives it.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

#include "Tests/Support/Platform/RecordingViewController.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::Rect;
using ui::testing::EventLog;
using ui::testing::RecordingViewController;

// Remembers what it was asked to animate; the test decides when each one is done.
class HeldAnimator : public ViewControllerLayoutAnimator {
public:
    explicit HeldAnimator(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    // Returns without calling the completion, which leaves the operation in flight so a test can
    // inspect the state between the animation's start and its end.
    void animate(const ViewControllerLayoutContext& context, std::function<void()> completion) override {
        log_->push_back(context.presenting ? "animate in" : "animate out");
        contexts.push_back(context);
        completions.push_back(std::move(completion));
    }
    std::vector<ViewControllerLayoutContext> contexts;
    std::vector<std::function<void()>> completions;

private:
    std::shared_ptr<EventLog> log_;
};

// A shown parent screen with a container view inside its view, and a child screen that logs its life.
struct Fixture {
    ui::testing::TestScreen screen;
    // Declared ahead of the controllers and the animator because members are initialised in
    // declaration order and each of those takes this log.
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::shared_ptr<RecordingViewController> parent =
        std::make_shared<RecordingViewController>("parent", log);
    std::shared_ptr<RecordingViewController> child = std::make_shared<RecordingViewController>("child", log);
    std::shared_ptr<ui::View> container = std::make_shared<ui::View>(Rect::make(20, 100, 200, 300));
    HeldAnimator animator{log};

    // Shows the parent and lays the screen out first, then drops whatever that logged, so a test's
    // log starts with its own actions.
    Fixture() {
        screen.window().setRootViewController(parent);
        parent->view()->addSubview(container);
        screen.layout();
        log->clear();
    }
    // Copies the shared pointer into the closure, so the log stays alive even if the callback
    // outlives the fixture.
    std::function<void()> logging(const std::string& event) {
        return [log = log, event] { log->push_back(event); };
    }
};

// Runs each way of adding or removing a child against a fresh fixture and compares the whole log,
// so a missing, extra or swapped event fails. Afterwards it checks which controller and which view
// hold the child.
TEST(ViewControllerExtensionsTests, ContainmentCallsBackInThePlatformsOrder) {
    // The child has appeared once it is the parent's child: after its layout, before it hears it moved.
    const std::vector<std::string> added = {"child.willMove", "child.didLoad",   "child.willAppear",
                                            "layout",         "child.didAppear", "child.didMove"};
    const struct {
        std::string name;
        std::function<void(Fixture&)> act;
        std::vector<std::string> log;
        // Whether the child's view should end up in the container rather than in the parent's own
        // view; the remove row ignores it, since there the view has no superview at all.
        bool inContainer;
    } cases[] = {
        {"add with a layout",
         [](Fixture& f) {
             // The layout callback runs when the view is already in the hierarchy but containment
             // is not yet recorded. Constraints to the superview can therefore be made here, while
             // the child's parent is still null.
             addChildController(f.parent, f.child, [&f](ui::ViewController& p, ui::ViewController& c) {
                 EXPECT_EQ(&p, f.parent.get());
                 EXPECT_EQ(c.view()->superview(), f.parent->view().get());
                 // Not yet a child while its layout runs.
                 EXPECT_EQ(c.parent(), nullptr);
                 f.log->push_back("layout");
             });
         },
         added, false},
        {"add into a container",
         [](Fixture& f) {
             addChildControllerIn(
                 f.parent, f.child, f.container,
                 [&f](ui::ViewController&, ui::ViewController&) { f.log->push_back("layout"); });
         },
         added, true},
        {"embed",
         [](Fixture& f) { embedChild(f.parent, f.child); },
         {"child.willMove", "child.didLoad", "child.willAppear", "child.didAppear", "child.didMove"},
         false},
        {"remove",
         [](Fixture& f) {
             // Embedding is only setup for the removal, so its events are cleared before the call
             // under test.
             embedChildIn(f.parent, f.child, f.container);
             f.log->clear();
             removeFromParentController(*f.child);
         },
         {"child.willMove(nil)", "child.willDisappear", "child.didDisappear", "child.didMove(nil)"},
         false},
    };
    for (const auto& c : cases) {
        Fixture f;
        c.act(f);
        EXPECT_EQ(*f.log, c.log) << c.name;
        const bool removed = c.name == "remove";
        EXPECT_EQ(f.child->parent(), removed ? nullptr : f.parent.get()) << c.name;
        // Three outcomes: no superview after a removal, the container for the container row, and
        // the parent's own view otherwise.
        const ui::View* holder = removed         ? nullptr
                                 : c.inContainer ? f.container.get()
                                                 : f.parent->view().get();
        EXPECT_EQ(f.child->view()->superview(), holder) << c.name;
    }
}

// Embeds one child in the parent's view and another in the container, then checks that each fills
// its own holder and that removing the first leaves the second in place.
TEST(ViewControllerExtensionsTests, EmbeddedChildrenCoverTheirParentOrContainer) {
    Fixture f;
    embedChild(f.parent, f.child);
    auto second = std::make_shared<RecordingViewController>("second", f.log);
    embedChildIn(f.parent, second, f.container);
    f.screen.layout();
    EXPECT_EQ(f.child->view()->frame(), f.parent->view()->bounds());
    EXPECT_EQ(second->view()->frame(), f.container->bounds());
    for (const auto& c : {f.child, second}) {
        EXPECT_FALSE(c->view()->translatesAutoresizingMaskIntoConstraints());
        // One constraint for each edge. The mask translation has to be off as well, or constraints
        // generated from the old frame would compete with these four.
        ASSERT_EQ(c->view()->constraints().size(), 4u);
        for (const auto& constraint : c->view()->constraints()) {
            EXPECT_TRUE(constraint->isActive());
        }
    }
    EXPECT_EQ(f.parent->children(), (std::vector<std::shared_ptr<ui::ViewController>>{f.child, second}));

    removeFromParentController(*f.child);
    // Removal has to take the edge constraints with it, because they tie the child's view to a
    // superview it no longer has.
    EXPECT_TRUE(f.child->view()->constraints().empty());
    EXPECT_EQ(f.parent->children(), (std::vector<std::shared_ptr<ui::ViewController>>{second}));
}

// Covers adding to the parent's view and to a container. Containment is complete before the
// animator starts, and the caller's completion comes only from a later turn of the main loop.
TEST(ViewControllerExtensionsTests, AnimatedAddingFinishesOnTheMainQueueAfterTheAnimator) {
    for (const bool intoContainer : {false, true}) {
        Fixture f;
        if (intoContainer) {
            addChildAnimatedIn(f.parent, f.child, f.container, f.animator, true, f.logging("done"));
        } else {
            addChildAnimated(f.parent, f.child, f.animator, false, f.logging("done"));
        }
        EXPECT_EQ(*f.log, (std::vector<std::string>{"child.willMove", "child.didLoad", "child.willAppear",
                                                    "child.didAppear", "child.didMove", "animate in"}));
        ASSERT_EQ(f.animator.contexts.size(), 1u);
        const auto& context = f.animator.contexts[0];
        // The fourth field follows the animated argument, which this test sets to true only for
        // the container, and the last is the presenting flag, true for both additions.
        EXPECT_EQ(context, (ViewControllerLayoutContext{f.parent, f.child,
                                                        intoContainer ? f.container : f.parent->view(),
                                                        intoContainer, true}));
        EXPECT_EQ(f.child->parent(), f.parent.get());

        f.log->clear();
        f.animator.completions[0]();
        // An animator that calls back twice still finishes once.
        f.animator.completions[0]();
        // Still empty after both calls, since the completion is queued instead of being run inside
        // the animator's callback.
        EXPECT_TRUE(f.log->empty());
        f.screen.loop()->runUntilIdle();
        EXPECT_EQ(*f.log, std::vector<std::string>{"done"});
    }
}

// The opposite order to adding: the animation comes first and the containment calls follow, so the
// child's view is still on screen while it animates out.
TEST(ViewControllerExtensionsTests, AnimatedRemovalDetachesOnlyAfterTheAnimator) {
    Fixture f;
    embedChildIn(f.parent, f.child, f.container);
    f.log->clear();
    removeFromParentAnimated(f.child, f.animator, true, f.logging("done"));
    ASSERT_EQ(f.animator.contexts.size(), 1u);
    EXPECT_EQ(f.animator.contexts[0],
              (ViewControllerLayoutContext{f.parent, f.child, f.container, true, false}));
    EXPECT_EQ(*f.log, std::vector<std::string>{"animate out"});

    f.animator.completions[0]();
    // The animator has finished but the loop has not run, so the child must still be attached
    // here. The detaching and the caller's completion both happen in the queued step.
    EXPECT_EQ(f.child->parent(), f.parent.get());
    EXPECT_EQ(f.child->view()->superview(), f.container.get());
    f.screen.loop()->runUntilIdle();
    EXPECT_EQ(*f.log, (std::vector<std::string>{"animate out", "child.willMove(nil)", "child.willDisappear",
                                                "child.didDisappear", "child.didMove(nil)", "done"}));
    EXPECT_EQ(f.child->parent(), nullptr);
    EXPECT_EQ(f.child->view()->superview(), nullptr);
}

// With no parent there is nothing to animate or detach. The completion runs before the call
// returns, which is why the loop is never driven here.
TEST(ViewControllerExtensionsTests, AnimatedRemovalWithoutAParentOnlyCompletes) {
    Fixture f;
    bool done = false;
    removeFromParentAnimated(f.child, f.animator, true, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(f.animator.contexts.empty());
    EXPECT_TRUE(f.log->empty());
}

// Builds the chain parent, a, b and asks from each link. The answer is the end of the chain, or
// the controller itself when it presents nothing.
TEST(ViewControllerExtensionsTests, TopPresentedFollowsEveryPresentation) {
    Fixture f;
    EXPECT_EQ(topPresented(f.parent), f.parent);
    auto a = std::make_shared<RecordingViewController>("a", f.log);
    auto b = std::make_shared<RecordingViewController>("b", f.log);
    f.parent->present(a, false);
    a->present(b, false);
    f.screen.layout();
    EXPECT_EQ(topPresented(f.parent), b);
    EXPECT_EQ(topPresented(a), b);
    EXPECT_EQ(topPresented(b), b);
}

TEST(ViewControllerExtensionsTests, APresentationIsTakenAwayWithWhatItPresents) {
    Fixture f;
    auto popup = std::make_shared<RecordingViewController>("popup", f.log);
    auto child = std::make_shared<RecordingViewController>("child", f.log);
    auto above = std::make_shared<RecordingViewController>("above", f.log);
    f.parent->present(popup, false);
    // The popup is the presented controller and the child merely sits inside it, so a dismissal
    // asked of the child has to find the popup through its ancestors.
    embedChild(popup, child);
    child->present(above, false);
    f.screen.layout();
    // The child asks: its container goes, and what it presented goes with it.
    int completions = 0;
    dismissPresentation(*child, false, [&] { ++completions; });
    f.screen.advance(0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(f.parent->presentedViewController(), nullptr);
    EXPECT_EQ(popup->presentingViewController(), nullptr);
    EXPECT_EQ(above->presentingViewController(), nullptr);
    // Nothing presented: only the completion.
    dismissPresentation(*popup, false, [&] { ++completions; });
    // The second completion has arrived without advancing the screen, so this path does not wait
    // for a transition.
    EXPECT_EQ(completions, 2);
}

// Adds nothing to the interface; it exists so that two separate instances can be told apart by
// pointer.
class Delegate : public ui::ViewControllerTransitioningDelegate {};

TEST(ViewControllerExtensionsTests, TransitioningDelegateIsSwappedOnlyForTheBody) {
    Fixture f;
    auto previous = std::make_shared<Delegate>(), temporary = std::make_shared<Delegate>();
    f.child->setTransitioningDelegate(previous);
    // The expectation inside the body proves nothing if the body is skipped, so this flag shows
    // that it ran.
    bool ran = false;
    withTransitioningDelegate(*f.child, temporary, [&] {
        ran = true;
        EXPECT_EQ(f.child->transitioningDelegate(), temporary);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(f.child->transitioningDelegate(), previous);
    // A null delegate is a valid temporary value too, and the earlier one must come back after it.
    withTransitioningDelegate(*f.child, {}, [&] { EXPECT_EQ(f.child->transitioningDelegate(), nullptr); });
    EXPECT_EQ(f.child->transitioningDelegate(), previous);
}

} // namespace
} // namespace pellwyn
