/*
 * Exercises view controllers in a simulated window: containment, appearance events, modal
 * presentation, dismissal and the queue that runs transitions one at a time. A typical test builds
 * a Fixture, whose root is already on screen with an empty log, makes requests, moves time forward
 * with screen.advance() and compares the events that take() hands over and clears. Event names end
 * in an asterisk when the change was animated, so the expected logs check that flag as well.
 * Animated requests finish only as time advances, while unanimated ones made when nothing else is
 * running finish before the call returns. Problems the framework reports collect in the fixture's
 * reports, which many tests require to stay empty.
 */
#include "Platform/Core/Diagnostics.hpp"
#include "Platform/UI/CoverVerticalTransition.hpp"
#include "Platform/UI/GestureRecognizer.hpp"
#include "Platform/UI/LayerAnimation.hpp"
#include "Platform/UI/NavigationController.hpp"
#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/TransitionCoordinator.hpp"
#include "Platform/UI/TransitionQueue.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/RecordingStage.hpp"
#include "Tests/Support/Platform/RecordingViewController.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

using testing::EventLog;
using testing::ManualAnimator;
using testing::RecordingViewController;
using testing::TestScreen;

using Log = std::vector<std::string>;

// Hands out the same two animators for every request and records what it was asked. The tests
// reach the transition contexts through these shared animators, so a second presentation would add
// its context to the same list.
class AnimatorDelegate : public ViewControllerTransitioningDelegate {
public:
    std::shared_ptr<ManualAnimator> presenting = std::make_shared<ManualAnimator>(0.5);
    // Half the presenting time, so advancing 0.25 seconds ends a dismissal but leaves a
    // presentation running.
    std::shared_ptr<ManualAnimator> dismissing = std::make_shared<ManualAnimator>(0.25);
    // Questions in the order they came, such as "popup over root from root" followed by "dismiss
    // popup".
    std::vector<std::string> asked;

    std::shared_ptr<AnimatedTransitioning>
    animationControllerForPresented(const std::shared_ptr<ViewController>& presented,
                                    const std::shared_ptr<ViewController>& presentingController,
                                    const std::shared_ptr<ViewController>& source) override {
        // The presenting controller and the source can differ: when a contained child asks, the
        // root presents and the child is the source, which gives "modal over root from child".
        asked.push_back(name(presented) + " over " + name(presentingController) + " from " + name(source));
        return presenting;
    }
    std::shared_ptr<AnimatedTransitioning>
    animationControllerForDismissed(const std::shared_ptr<ViewController>& dismissed) override {
        asked.push_back("dismiss " + name(dismissed));
        return dismissing;
    }

private:
    static std::string name(const std::shared_ptr<ViewController>& controller) {
        // A null pointer casts to null, so a missing controller and one of another type both come
        // out as "?" instead of crashing the test.
        auto* recording = dynamic_cast<RecordingViewController*>(controller.get());
        return recording ? recording->name() : "?";
    }
};

// Puts a root controller on screen before each test. The base class is constructed before the
// members, which is why make() can already be used in the initializer of `root`.
struct Fixture : testing::RecordingStage {
    std::shared_ptr<RecordingViewController> root = make("root");

    Fixture() {
        screen.window().setRootViewController(root);
        screen.layout();
        // Drops the root's own loading and appearance events, so that a test's log starts with
        // what the test itself causes.
        log->clear();
    }

    // Contains `child` in `parent`, filling it, in the order containers do it.
    void embed(const std::shared_ptr<ViewController>& parent, const std::shared_ptr<ViewController>& child) {
        child->willMoveToParent(parent.get());
        // Asking for the view loads it, so didLoad is logged after willMove for a child whose view
        // was not used before.
        child->view()->setFrame(parent->view()->bounds());
        parent->view()->addSubview(child->view());
        // The link is made after the view is already in the window. The child's didAppear waits
        // for this step, so code running at that moment can rely on parent() being set.
        parent->addChild(child);
        child->didMoveToParent(parent.get());
    }
    // The root presents `modal` through an animator that ends only when told; `completed` turns true when
    // the presentation completes.
    std::shared_ptr<AnimatorDelegate> presentHeld(const std::shared_ptr<ViewController>& modal,
                                                  bool& completed) {
        // The delegate is returned so the test can reach the held context and complete or cancel
        // it. `completed` is captured by reference and must outlive the presentation.
        auto delegate = std::make_shared<AnimatorDelegate>();
        delegate->presenting->autoComplete = false;
        modal->setTransitioningDelegate(delegate);
        root->present(modal, true, [&completed] { completed = true; });
        return delegate;
    }
};

TEST(ViewControllerTest, TheViewLoadsOnceOnFirstUse) {
    Fixture f;
    auto screen = f.make("a");
    EXPECT_FALSE(screen->isViewLoaded());
    // The first call creates the view and logs didLoad. The second must return the same object and
    // log nothing, which is why a single entry is expected below.
    const auto view = screen->view();
    EXPECT_EQ(screen->view(), view);
    EXPECT_EQ(f.take(), Log{"a.didLoad"});
    EXPECT_EQ(view->nextResponder(), screen.get());
}

TEST(ViewControllerTest, TheWindowsRootAppearsAndAReplacedRootDisappears) {
    Fixture f;
    auto next = f.make("next");
    // The new root's view loads before the old root hears anything, and the old one has fully
    // disappeared before the new one starts to appear. A root swap is not animated, so no event
    // carries an asterisk.
    f.screen.window().setRootViewController(next);
    EXPECT_EQ(f.take(), (Log{"next.didLoad", "root.willDisappear", "root.didDisappear", "next.willAppear",
                             "next.didAppear"}));
    EXPECT_EQ(next->view()->frame(), f.screen.window().bounds());
    EXPECT_FALSE(f.inWindow(f.root));
}

TEST(ViewControllerTest, AWindowShownWithANewRootHasItLoadedAndLaidOut) {
    TestScreen screen;
    auto log = std::make_shared<EventLog>();
    auto root = std::make_shared<RecordingViewController>("root", log);
    root->logsLayout = true;
    screen.window().setHidden(true);
    // Setting a root on a hidden window already loads it and sends its appearance events. Only
    // layout is left for the moment the window is shown, which is why no didLayout is expected
    // yet.
    screen.window().setRootViewController(root);
    EXPECT_EQ(*log, (Log{"root.didLoad", "root.willAppear", "root.didAppear"}));
    log->clear();
    screen.window().makeKeyAndVisible();
    // Laid out before the call returns, not at the next frame.
    EXPECT_EQ(*log, Log{"root.didLayout"});
    EXPECT_FALSE(screen.window().isHidden());
    EXPECT_EQ(root->view()->frame(), screen.window().bounds());
}

TEST(ViewControllerTest, ChildrenAppearWithTheirContainerAndWhenAddedToOneOnScreen) {
    Fixture f;
    // Added to a container already on screen: the child appears at once.
    auto child = f.make("child");
    f.embed(f.root, child);
    EXPECT_EQ(f.take(), (Log{"child.willMove", "child.didLoad", "child.willAppear", "child.didAppear",
                             "child.didMove"}));
    EXPECT_EQ(child->parent(), f.root.get());

    // A container that goes off screen takes its children (and theirs) along, and brings them back.
    auto grandchild = f.make("grandchild");
    f.embed(child, grandchild);
    f.take();
    // Without a root the whole tree leaves the screen. Every will event is sent before the first
    // did event, and within each round a container comes before its children.
    f.screen.window().setRootViewController(nullptr);
    EXPECT_EQ(f.take(), (Log{"root.willDisappear", "child.willDisappear", "grandchild.willDisappear",
                             "root.didDisappear", "child.didDisappear", "grandchild.didDisappear"}));
    // The same controllers come back with their views still loaded, so no didLoad appears again.
    f.screen.window().setRootViewController(f.root);
    EXPECT_EQ(f.take(), (Log{"root.willAppear", "child.willAppear", "grandchild.willAppear", "root.didAppear",
                             "child.didAppear", "grandchild.didAppear"}));

    // Leaving: will-move, unlink, view out, did-move.
    child->willMoveToParent(nullptr);
    child->removeFromParent();
    child->view()->removeFromSuperview();
    child->didMoveToParent(nullptr);
    // The grandchild was never detached from the child, so it disappears along with it, while only
    // the child gets the move events.
    EXPECT_EQ(f.take(), (Log{"child.willMove(nil)", "child.willDisappear", "grandchild.willDisappear",
                             "child.didDisappear", "grandchild.didDisappear", "child.didMove(nil)"}));
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(f.root->children().empty());
}

TEST(ViewControllerTest, LayoutPassesReachTheScreen) {
    Fixture f;
    f.root->logsLayout = true;
    // Marks the view so that the next pass has work to do. The second layout() below finds nothing
    // marked and must not log another didLayout.
    f.root->view()->setNeedsLayout();
    f.screen.layout();
    EXPECT_EQ(f.take(), Log{"root.didLayout"});
    f.screen.layout();
    EXPECT_TRUE(f.take().empty());
}

TEST(PresentationTest, FullScreenCoversThePresenterUntilDismissed) {
    Fixture f;
    auto modal = f.make("modal");
    bool presented = false;
    // No style or delegate is set, so this runs the defaults: a full-screen presentation with the
    // vertical cover animation.
    f.root->present(modal, true, [&] { presented = true; });
    // Both will events are logged inside present(), before any time passes. The matching did
    // events wait until the animation has run its whole duration.
    EXPECT_EQ(f.take(), (Log{"modal.didLoad", "root.willDisappear*", "modal.willAppear*"}));
    EXPECT_EQ(f.root->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), f.root);
    EXPECT_TRUE(modal->isBeingPresented());

    f.screen.advance(CoverVerticalTransition::duration / 2);
    EXPECT_FALSE(presented);
    EXPECT_TRUE(f.inWindow(f.root)); // still under the sliding screen
    f.screen.advance(CoverVerticalTransition::duration / 2);
    EXPECT_TRUE(presented);
    EXPECT_EQ(f.take(), (Log{"root.didDisappear*", "modal.didAppear*"}));
    // Covered screens leave the window.
    EXPECT_FALSE(f.inWindow(f.root));
    EXPECT_TRUE(f.inWindow(modal));
    EXPECT_EQ(modal->view()->frame(), f.screen.window().bounds());

    bool dismissed = false;
    modal->dismiss(true, [&] { dismissed = true; });
    EXPECT_TRUE(modal->isBeingDismissed());
    // The root returns to the window when the dismissal starts, not when it ends, since it has to
    // be visible behind the screen that slides away.
    EXPECT_TRUE(f.inWindow(f.root));
    f.screen.advance(CoverVerticalTransition::duration);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(f.take(),
              (Log{"modal.willDisappear*", "root.willAppear*", "modal.didDisappear*", "root.didAppear*"}));
    EXPECT_FALSE(f.inWindow(modal));
    // The link is cleared on both sides. A leftover on the root would make its next presentation
    // look like a second one and be refused.
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
    // The root is back in its place, under nothing.
    EXPECT_EQ(f.screen.window().subviews(), (std::vector<std::shared_ptr<View>>{f.root->view()}));
}

TEST(PresentationTest, OverContextLeavesThePresenterAloneAndUsesTheDelegatesAnimators) {
    for (const auto style :
         {ModalPresentationStyle::overCurrentContext, ModalPresentationStyle::overFullScreen}) {
        Fixture f;
        auto delegate = std::make_shared<AnimatorDelegate>();
        auto popup = f.make("popup");
        popup->setModalPresentationStyle(style);
        popup->setTransitioningDelegate(delegate);
        bool presented = false;
        f.root->present(popup, true, [&] { presented = true; });

        // Stops the test here if no transition started, because the next line indexes the list.
        ASSERT_EQ(delegate->presenting->contexts.size(), 1u);
        // A reference into an object owned by the animator's list, valid as long as that list
        // keeps its entry.
        const auto& context = *delegate->presenting->contexts[0];
        EXPECT_EQ(context.fromViewController(), f.root);
        EXPECT_EQ(context.toViewController(), popup);
        EXPECT_TRUE(context.isAnimated());
        EXPECT_EQ(context.presentationStyle(), style);
        EXPECT_EQ(context.containerView()->window(), &f.screen.window());
        // The frame comes from the window's bounds, so a popup that leaves its presenter visible
        // still gets the whole window.
        EXPECT_EQ(context.finalFrame(*popup), f.screen.window().bounds());

        // 0.49 seconds is just short of the presenting animator's 0.5, and the further 0.01
        // reaches it. This shows the delegate's animator sets the length, not the default cover
        // transition.
        f.screen.advance(0.49);
        EXPECT_FALSE(presented);
        f.screen.advance(0.01);
        EXPECT_TRUE(presented);
        EXPECT_TRUE(f.inWindow(f.root));
        EXPECT_EQ(delegate->presenting->ended, std::vector<bool>{true});

        bool dismissed = false;
        // Asked of the presenter and not of the popup: a controller that presents something
        // dismisses that screen and stays itself.
        f.root->dismiss(true, [&] { dismissed = true; });
        f.screen.advance(0.25);
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(delegate->asked, (std::vector<std::string>{"popup over root from root", "dismiss popup"}));
        // The root has no entries at all. It stays visible under these styles, so it neither
        // disappears nor appears again.
        EXPECT_EQ(f.take(), (Log{"popup.didLoad", "popup.willAppear*", "popup.didAppear*",
                                 "popup.willDisappear*", "popup.didDisappear*"}));
    }
}

// A screen that presents as soon as it has appeared (a consent alert, say).
class PresentingOnAppearance final : public RecordingViewController {
public:
    using RecordingViewController::RecordingViewController;
    // Must be set before the screen appears, since viewDidAppear presents it straight away.
    std::shared_ptr<ViewController> modal;
    // Kept only to be compared with the expected parent afterwards, and never dereferenced.
    ViewController* parentAtAppearance = nullptr;

protected:
    void viewDidAppear(bool animated) override {
        RecordingViewController::viewDidAppear(animated);
        // Read before presenting, so it shows the parent as it was when the event arrived.
        parentAtAppearance = parent();
        present(modal, false);
    }
};

// Contained in a screen on view, a child has appeared once it has its parent: what it presents then goes
// to the window's presentation context, not to a screen of its own.
TEST(PresentationTest, AChildAppearsWithItsParentAndPresentsThroughTheContext) {
    Fixture f;
    auto child = std::make_shared<PresentingOnAppearance>("child", f.log);
    child->modal = f.make("modal");
    f.embed(f.root, child);
    EXPECT_EQ(child->parentAtAppearance, f.root.get());
    // The child made the request, yet the root is the presenter: the request climbs to the
    // controller that is the window's presentation context.
    EXPECT_EQ(child->modal->presentingViewController(), f.root);
    EXPECT_EQ(f.root->presentedViewController(), child->modal);
    EXPECT_TRUE(f.reports.empty());
}

// A screen's view placed by hand, with no container taking it, has appeared by the next turn.
TEST(ViewControllerTest, AViewPlacedByHandAppearsByTheNextTurn) {
    Fixture f;
    auto loose = f.make("loose");
    // The view enters the window without addChild(), so only willAppear is sent at once. The
    // didAppear is held back because a container might still take the controller in this turn, and
    // running the loop lets it through.
    f.root->view()->addSubview(loose->view());
    EXPECT_EQ(f.take(), (Log{"loose.didLoad", "loose.willAppear"}));
    f.screen.loop()->runUntilIdle();
    EXPECT_EQ(f.take(), Log{"loose.didAppear"});
}

TEST(PresentationTest, AChildPresentsFromTheWindowsPresentationContext) {
    Fixture f;
    auto child = f.make("child");
    f.embed(f.root, child);
    auto modal = f.make("modal");
    auto delegate = std::make_shared<AnimatorDelegate>();
    modal->setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
    modal->setTransitioningDelegate(delegate);
    // The presenter becomes the root, while the delegate is still told that the child was the
    // source.
    child->present(modal, false);
    EXPECT_EQ(modal->presentingViewController(), f.root);
    EXPECT_EQ(delegate->asked, std::vector<std::string>{"modal over root from child"});
    // The child reports the modal as its own presented screen, although the root holds the
    // presentation.
    EXPECT_EQ(child->presentedViewController(), modal);
    // A dismissal asked of the child reaches what its context presents.
    child->dismiss(false);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
}

TEST(PresentationTest, ASecondPresentationWhileOneShowsIsRefused) {
    Fixture f;
    auto first = f.make("first");
    auto second = f.make("second");
    f.root->present(first, false);
    bool secondPresented = false;
    // With no transition running, the request is judged immediately and fails because the root
    // already presents `first`. The completion is not called, so a caller cannot count on it to
    // learn of a refusal.
    f.root->present(second, false, [&] { secondPresented = true; });
    EXPECT_FALSE(secondPresented);
    EXPECT_EQ(f.root->presentedViewController(), first);
    EXPECT_EQ(second->presentingViewController(), nullptr);
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports[0].message, "presentation refused");
    // The presented screen can present in turn.
    first->present(second, false, [&] { secondPresented = true; });
    EXPECT_TRUE(secondPresented);
}

TEST(PresentationTest, RequestsDuringATransitionWaitAndRunInOrder) {
    // Each `act` makes its requests without advancing time, so they pile up behind the first
    // running transition. `done` lists the completions in the order they must run.
    struct Case {
        const char* name;
        std::function<void(Fixture&, std::vector<std::string>&)> act;
        std::vector<std::string> done;
        std::string presented; // what the root presents at the end
    };
    const std::vector<Case> cases = {
        {"dismiss during present",
         [](Fixture& f, std::vector<std::string>& done) {
             auto a = f.make("a");
             f.root->present(a, true, [&done] { done.push_back("present a"); });
             // The presentation of `a` has only just begun. The dismissal waits for it to finish,
             // so both completions run and the root ends up presenting nothing.
             f.root->dismiss(true, [&done] { done.push_back("dismiss"); });
         },
         {"present a", "dismiss"},
         ""},
        {"present after a dismissal that is running",
         [](Fixture& f, std::vector<std::string>& done) {
             auto a = f.make("a");
             auto b = f.make("b");
             f.root->present(a, false);
             f.root->dismiss(true, [&done] { done.push_back("dismiss a"); });
             // The root still presents `a` here. The request is judged when its turn comes, after
             // the dismissal has cleared the root, so it is not refused as a second presentation.
             f.root->present(b, true, [&done] { done.push_back("present b"); });
         },
         {"dismiss a", "present b"},
         "b"},
        {"a completion's request goes after those already waiting",
         [](Fixture& f, std::vector<std::string>& done) {
             auto a = f.make("a");
             auto b = f.make("b");
             // Traced: "first dismiss" is waiting when `a` finishes, so "second dismiss" joins
             // behind it. The first dismissal ends and adds the presentation of `b`, again at the
             // back. The second dismissal then finds nothing presented and only runs its
             // completion, after which `b` is shown.
             f.root->present(a, true, [&f, &done, b] {
                 done.push_back("present a");
                 f.root->dismiss(true, [&done] { done.push_back("second dismiss"); });
             });
             f.root->dismiss(true, [&f, &done, b] {
                 done.push_back("first dismiss");
                 f.root->present(b, true, [&done] { done.push_back("present b"); });
             });
         },
         {"present a", "first dismiss", "second dismiss", "present b"},
         "b"},
        {"present during a push",
         [](Fixture& f, std::vector<std::string>& done) {
             auto navigation = std::make_shared<NavigationController>(f.make("home"));
             f.embed(f.root, navigation);
             auto level = f.make("level");
             navigation->push(level, true, [&done] { done.push_back("push"); });
             // Pushes and presentations share one queue, so the popup waits until `level` has
             // arrived. It is requested by a screen inside the navigation controller but ends up
             // presented by the root.
             level->present(f.make("popup"), true, [&done] { done.push_back("present popup"); });
         },
         {"push", "present popup"},
         "popup"},
        {"an alert asked for while a video screen closes",
         [](Fixture& f, std::vector<std::string>& done) {
             auto video = f.make("video");
             f.root->present(video, true, [&done] { done.push_back("present video"); });
             // The video is still sliding in when its dismissal is requested, and the alert is
             // requested before that has started. Run strictly in order, each request finds the
             // state the one before it left.
             video->dismiss(true, [&done] { done.push_back("dismiss video"); });
             f.root->present(f.make("alert"), true, [&done] { done.push_back("present alert"); });
         },
         {"present video", "dismiss video", "present alert"},
         "alert"},
        {"screens waiting to be presented present and dismiss in turn",
         [](Fixture& f, std::vector<std::string>& done) {
             auto a = f.make("a");
             auto b = f.make("b");
             f.root->present(a, true, [&done] { done.push_back("present a"); });
             a->present(b, true, [&done] { done.push_back("present b"); });
             // Neither `a` nor `b` is on screen yet when it is asked to present. That is checked
             // only when the request's turn comes, and by then the earlier presentations have put
             // it there.
             b->present(f.make("c"), true, [&done] { done.push_back("present c"); });
             // `b` presents `c` by the time this runs, so `c` goes and `b` stays. The root still
             // presents `a`, with `b` above it.
             b->dismiss(true, [&done] { done.push_back("dismiss c"); });
         },
         {"present a", "present b", "present c", "dismiss c"},
         "a"},
        {"dismissing a middle screen",
         [](Fixture& f, std::vector<std::string>& done) {
             auto a = f.make("a");
             auto b = f.make("b");
             f.root->present(a, true);
             a->present(b, true);
             b->present(f.make("c"), true);
             // `a` presents `b`, which presents `c`. Dismissing from `a` removes both and keeps
             // `a`, so the root still presents it at the end.
             a->dismiss(true, [&done] { done.push_back("dismiss"); });
         },
         {"dismiss"},
         "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        std::vector<std::string> done;
        c.act(f, done);
        // Long enough for every queued transition of a case to run, one after another.
        f.screen.advance(5);
        EXPECT_EQ(done, c.done);
        auto presented =
            std::dynamic_pointer_cast<RecordingViewController>(f.root->presentedViewController());
        // An empty name stands for a root that presents nothing.
        EXPECT_EQ(presented ? presented->name() : "", c.presented);
        EXPECT_TRUE(f.screen.window().transitions().isIdle());
        EXPECT_TRUE(f.reports.empty());
    }
}

TEST(PresentationTest, TouchesAreIgnoredWhileATransitionRuns) {
    Fixture f;
    int taps = 0;
    f.root->view()->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    auto popup = f.make("popup");
    popup->setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
    popup->view()->setUserInteractionEnabled(false); // lets touches through to the root once shown
    f.root->present(popup, true);
    // The popup's view lets touches through, so the missing tap is due to the running transition
    // and not to the popup lying on top. The same tap counts once the transition has ended.
    f.screen.tap({100, 100});
    EXPECT_EQ(taps, 0);
    f.screen.advance(CoverVerticalTransition::duration);
    f.screen.tap({100, 100});
    EXPECT_EQ(taps, 1);
}

TEST(PresentationTest, DismissingFromTheBottomOfAChainTakesEveryScreenAbove) {
    Fixture f;
    auto a = f.make("a");
    auto b = f.make("b");
    auto delegate = std::make_shared<AnimatorDelegate>();
    b->setTransitioningDelegate(delegate);
    f.root->present(a, false);
    a->present(b, false);
    f.take();
    bool dismissed = false;
    // `b` is on top, so its delegate supplies the animator. `a` lies between the two ends of the
    // transition and is removed without being shown again.
    f.root->dismiss(true, [&] { dismissed = true; });
    // Only the top screen animates, from itself to the screen that stays.
    ASSERT_EQ(delegate->dismissing->contexts.size(), 1u);
    EXPECT_EQ(delegate->dismissing->contexts[0]->fromViewController(), b);
    EXPECT_EQ(delegate->dismissing->contexts[0]->toViewController(), f.root);
    EXPECT_FALSE(f.inWindow(a));
    // The length of the delegate's dismissing animator.
    f.screen.advance(0.25);
    EXPECT_TRUE(dismissed);
    // The middle screen was covered already: it hears nothing more.
    EXPECT_EQ(f.take(), (Log{"b.willDisappear*", "root.willAppear*", "b.didDisappear*", "root.didAppear*"}));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
    EXPECT_FALSE(f.inWindow(b));
    EXPECT_TRUE(f.inWindow(f.root));
}

TEST(PresentationTest, DismissingAMiddleScreenTakesOnlyWhatItPresents) {
    Fixture f;
    auto a = f.make("a");
    auto b = f.make("b");
    auto c = f.make("c");
    f.root->present(a, false);
    a->present(b, false);
    b->present(c, false);
    f.take();
    // `a` itself presents something, so this takes away `b` and `c` and leaves `a` on screen.
    a->dismiss(true);
    f.screen.advance(CoverVerticalTransition::duration);
    // Only the top one animates away; the covered one in between hears nothing more.
    EXPECT_EQ(f.take(), (Log{"c.willDisappear*", "a.willAppear*", "c.didDisappear*", "a.didAppear*"}));
    EXPECT_EQ(f.root->presentedViewController(), a);
    EXPECT_EQ(a->presentedViewController(), nullptr);
    // The screens removed from the middle and the top both lose their presenter, which is what
    // allows `b` to be presented again below.
    EXPECT_EQ(b->presentingViewController(), nullptr);
    EXPECT_EQ(c->presentingViewController(), nullptr);
    EXPECT_TRUE(f.inWindow(a));
    EXPECT_FALSE(f.inWindow(b));
    EXPECT_FALSE(f.inWindow(c));
    // `a` still covers the root in full-screen style, so the root stays out of the window.
    EXPECT_FALSE(f.inWindow(f.root));
    // The screen left on top can present again.
    a->present(b, false);
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_TRUE(f.reports.empty());
}

TEST(PresentationTest, DismissingWithNothingPresentedOnlyRunsTheCompletion) {
    Fixture f;
    bool done = false;
    // There is no transition to wait for, so the completion runs inside the call and no controller
    // gets an event.
    f.root->dismiss(true, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(f.take().empty());
}

TEST(PresentationTest, ACancelledPresentationPutsEverythingBack) {
    Fixture f;
    auto modal = f.make("modal");
    bool completed = false;
    const auto delegate = f.presentHeld(modal, completed);
    // Passing false cancels the transition. The completion runs all the same, so it signals that
    // the request is over, not that the modal is showing.
    delegate->presenting->contexts[0]->completeTransition(false);
    EXPECT_TRUE(completed);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
    EXPECT_FALSE(f.inWindow(modal));
    EXPECT_TRUE(f.inWindow(f.root));
    // Both controllers had already received their will events, so the cancellation sends each the
    // opposite pair: the modal disappears and the root appears. The undoing events have no
    // asterisk because nothing animates them.
    EXPECT_EQ(f.take(),
              (Log{"modal.didLoad", "root.willDisappear*", "modal.willAppear*", "modal.willDisappear",
                   "modal.didDisappear", "root.willAppear", "root.didAppear"}));
    EXPECT_TRUE(f.screen.window().transitions().isIdle());
}

TEST(PresentationTest, AnAnimatorThatNeverCompletesIsEndedAfterAGracePeriod) {
    Fixture f;
    auto modal = f.make("modal");
    bool completed = false;
    const auto delegate = f.presentHeld(modal, completed);
    delegate->presenting->contexts.clear(); // the animator lets go of its context
    // The animator's 0.5 seconds are long past, but the grace period is not. The test fixes the
    // limit only as later than 5 seconds and no later than 15 in all.
    f.screen.advance(5);
    EXPECT_FALSE(completed);
    f.screen.advance(10);
    EXPECT_TRUE(completed);
    // A transition ended this way counts as completed, not cancelled: the modal stays presented
    // and the hang is reported.
    EXPECT_EQ(f.root->presentedViewController(), modal);
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports[0].message, "screen transition never completed");
}

TEST(PresentationTest, AnimatorsThatMoveThePresenterIntoTheContainerGiveItBack) {
    // Like a cross-fade: the screen that comes back is put on top in the container while it fades in.
    class OnTop : public AnimatedTransitioning {
    public:
        double transitionDuration(const TransitionContext*) const override { return 0.1; }
        void animateTransition(const std::shared_ptr<TransitionContext>& context) override {
            // During a dismissal this moves the root's view out of its place in the window and
            // into the container. When the transition ends, that view has to become a direct
            // subview of the window again, or it would go away with the container.
            context->containerView()->addSubview(context->toView());
            // The completion copies the shared pointer because it runs after this method has
            // returned, when the reference parameter can no longer be relied on.
            View::animate(
                0.1, [&] { context->toView()->setAlpha(0.5); },
                [context](bool) {
                    context->toView()->setAlpha(1);
                    context->completeTransition(true);
                });
        }
    };
    class Delegate : public ViewControllerTransitioningDelegate {
        std::shared_ptr<AnimatedTransitioning>
        animationControllerForPresented(const std::shared_ptr<ViewController>&,
                                        const std::shared_ptr<ViewController>&,
                                        const std::shared_ptr<ViewController>&) override {
            return std::make_shared<OnTop>();
        }
        std::shared_ptr<AnimatedTransitioning>
        animationControllerForDismissed(const std::shared_ptr<ViewController>&) override {
            return std::make_shared<OnTop>();
        }
    };
    // With the full-screen style the root has left the window and has to be brought back. With the
    // other it never left and is only moved by the animator. Both must end with the root's view
    // alone in the window.
    for (const auto style :
         {ModalPresentationStyle::fullScreen, ModalPresentationStyle::overCurrentContext}) {
        Fixture f;
        auto delegate = std::make_shared<Delegate>();
        auto modal = f.make("modal");
        modal->setModalPresentationStyle(style);
        modal->setTransitioningDelegate(delegate);
        f.root->present(modal, true);
        f.screen.advance(0.1);
        f.root->dismiss(true);
        f.screen.advance(0.1);
        EXPECT_EQ(f.screen.window().subviews(), (std::vector<std::shared_ptr<View>>{f.root->view()}));
    }
}

TEST(PresentationTest, WithoutAnimationTheAnimatorIsToldSo) {
    Fixture f;
    auto delegate = std::make_shared<AnimatorDelegate>();
    auto modal = f.make("modal");
    modal->setTransitioningDelegate(delegate);
    bool presented = false;
    // The delegate is asked for its animator even without animation, and the transition passes
    // through it before present() returns.
    f.root->present(modal, false, [&] { presented = true; });
    EXPECT_TRUE(presented);
    ASSERT_EQ(delegate->presenting->contexts.size(), 1u);
    EXPECT_FALSE(delegate->presenting->contexts[0]->isAnimated());
    // The animator was built with 0.5 seconds, but for a context that is not animated it reports
    // 0.
    EXPECT_EQ(delegate->presenting->transitionDuration(delegate->presenting->contexts[0].get()), 0);
}

TEST(PresentationTest, PresentingFromAScreenOutOfTheWindowIsRefused) {
    Fixture f;
    auto loose = f.make("loose");
    auto modal = f.make("modal");
    // `loose` was never put in a window, so there is nowhere to show the modal. The request is
    // refused at once with a report and leaves no link behind.
    loose->present(modal, true);
    EXPECT_EQ(loose->presentedViewController(), nullptr);
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports[0].details, "the presenting screen is not in a window");
}

TEST(PresentationTest, AFullScreenOverAPopupTakesEveryScreenUnderItOutOfTheWindow) {
    // The game shows a popup over itself, the popup a video over everything.
    Fixture f;
    // An animation that keeps running on the root. The window counts as animating only while the
    // root is in it, which the checks on isAnimating() below use to show that covered screens cost
    // no frames.
    f.addSpinner(*f.root->view());
    auto popup = f.make("popup");
    popup->setModalPresentationStyle(ModalPresentationStyle::overCurrentContext);
    f.root->present(popup, false);
    auto video = f.make("video");
    f.root->present(video, false); // refused: the root already presents
    f.reports.clear();
    popup->present(video, true);
    f.screen.advance(CoverVerticalTransition::duration);
    // One subview remains for the video, so the root and the popup have both been taken out.
    EXPECT_EQ(f.screen.window().subviews().size(), 1u);
    EXPECT_FALSE(f.inWindow(f.root));
    EXPECT_FALSE(f.inWindow(popup));
    EXPECT_TRUE(f.inWindow(video));
    EXPECT_FALSE(f.screen.window().isAnimating());
    // Only the presenter hears that it is covered; the screen under it was never told it showed.
    EXPECT_EQ(f.take(),
              (Log{"popup.didLoad", "popup.willAppear", "popup.didAppear", "video.didLoad",
                   "popup.willDisappear*", "video.willAppear*", "popup.didDisappear*", "video.didAppear*"}));
    // The root's state does not follow its view here. It was never told that it disappeared, so it
    // still counts as appeared while out of the window.
    EXPECT_EQ(f.root->appearanceState(), AppearanceState::appeared);

    // The video closes: everything is back in its order, under the popup.
    popup->dismiss(true);
    // The popup does not cover the root, so the root has to return along with it as soon as the
    // video starts to leave.
    EXPECT_TRUE(f.inWindow(f.root));
    f.screen.advance(CoverVerticalTransition::duration);
    ASSERT_EQ(f.screen.window().subviews().size(), 2u);
    EXPECT_EQ(f.screen.window().subviews()[0], f.root->view());
    // The popup's view may sit inside a container, so the check is that it lies somewhere under
    // the window's top subview.
    EXPECT_TRUE(popup->view()->isDescendantOf(f.screen.window().subviews()[1].get()));
    EXPECT_TRUE(f.screen.window().isAnimating());
    EXPECT_EQ(f.take(),
              (Log{"video.willDisappear*", "popup.willAppear*", "video.didDisappear*", "popup.didAppear*"}));

    // Covered again, then the whole chain goes at once from the bottom.
    popup->present(f.make("video2"), false);
    EXPECT_FALSE(f.inWindow(f.root));
    // Takes the popup and the second video together, and the root has to come back although a
    // full-screen screen had removed it.
    f.root->dismiss(true);
    f.screen.advance(CoverVerticalTransition::duration);
    EXPECT_EQ(f.screen.window().subviews(), (std::vector<std::shared_ptr<View>>{f.root->view()}));
    EXPECT_EQ(f.root->appearanceState(), AppearanceState::appeared);
    EXPECT_TRUE(f.screen.window().transitions().isIdle());
    EXPECT_TRUE(f.reports.empty());
}

TEST(PresentationTest, ANewRootIsNeverLeftUnderWhatTheOldOnePresents) {
    struct Case {
        const char* name;
        // Presents from the old root; the swap comes `after` seconds later.
        std::function<void(Fixture&)> present;
        // Zero swaps the root once everything has settled. Half the cover duration swaps it in the
        // middle of a running transition.
        double after;
    };
    const std::vector<Case> cases = {
        {"a popup that is showing",
         [](Fixture& f) {
             auto popup = f.make("popup");
             popup->setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
             f.root->present(popup, false);
         },
         0},
        {"a chain of screens",
         [](Fixture& f) {
             auto popup = f.make("popup");
             f.root->present(popup, false);
             popup->present(f.make("video"), false);
         },
         0},
        {"a full-screen screen over a popup",
         [](Fixture& f) {
             auto popup = f.make("popup");
             popup->setModalPresentationStyle(ModalPresentationStyle::overCurrentContext);
             f.root->present(popup, false);
             popup->present(f.make("video"), false);
         },
         0},
        {"a presentation still sliding in", [](Fixture& f) { f.root->present(f.make("popup"), true); },
         CoverVerticalTransition::duration / 2},
        {"a presentation still waiting its turn",
         [](Fixture& f) {
             auto popup = f.make("popup");
             f.root->present(popup, true);
             // The popup is still sliding in, so this request is queued. When the root is swapped
             // the popup loses its window, so the video may be refused, which is the one report
             // accepted at the end.
             popup->present(f.make("video"), true);
         },
         CoverVerticalTransition::duration / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.present(f);
        f.screen.advance(c.after);
        // The old root stays alive in someone's hands (a closure, a world object).
        const auto old = f.root;
        auto next = f.make("next");
        int taps = 0;
        next->view()->addGestureRecognizer(
            std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
        f.screen.window().setRootViewController(next);
        // Everything the old root presented has to leave the window within the call itself, even
        // when a transition was halfway through.
        EXPECT_EQ(f.screen.window().subviews(), (std::vector<std::shared_ptr<View>>{next->view()}));
        f.screen.advance(5);
        // Checked again after 5 seconds, so that a transition that was running or waiting cannot
        // bring an old screen back later.
        EXPECT_EQ(f.screen.window().subviews(), (std::vector<std::shared_ptr<View>>{next->view()}));
        EXPECT_TRUE(f.screen.window().transitions().isIdle());
        // Walks up what the old root still presents, if anything. A screen may stay linked to it,
        // but none may believe it is still showing.
        for (auto presented = old->presentedViewController(); presented;
             presented = presented->presentedViewController()) {
            EXPECT_EQ(presented->appearanceState(), AppearanceState::disappeared);
        }
        // The tap lands only if no leftover container covers the new root and touches are no
        // longer being ignored for an unfinished transition.
        f.screen.tap({200, 400});
        EXPECT_EQ(taps, 1);
        // The new root presents as any other, and the old one can still let go of its screens.
        next->present(f.make("menu"), false);
        EXPECT_TRUE(f.inWindow(next->presentedViewController()));
        bool dismissed = false;
        // The old root is out of the window, yet its dismissal still completes and clears its
        // link. The menu presented by the new root must not be affected.
        old->dismiss(true, [&] { dismissed = true; });
        f.screen.advance(1);
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(old->presentedViewController(), nullptr);
        EXPECT_TRUE(f.inWindow(next->presentedViewController()));
        // A presentation that was refused for having lost its window is the only report allowed.
        for (const auto& report : f.reports) {
            EXPECT_EQ(report.details, "the presenting screen is not in a window");
        }
    }
}

TEST(PresentationTest, WhatAScreenPresentsGoesWithIt) {
    Fixture f;
    std::weak_ptr<RecordingViewController> weakRoot = f.root;
    auto popup = f.make("popup");
    popup->setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
    f.root->present(popup, false);
    auto next = f.make("next");
    f.screen.window().setRootViewController(next);
    // Drops the fixture's reference to the old root. The weak pointer then shows that neither the
    // popup nor the window keeps it alive.
    f.root.reset();
    ASSERT_TRUE(weakRoot.expired());
    EXPECT_EQ(f.screen.window().subviews(), (std::vector<std::shared_ptr<View>>{next->view()}));
    // The test still holds the popup, so it outlives its presenter and must not be left pointing
    // at it.
    EXPECT_EQ(popup->presentingViewController(), nullptr);
    EXPECT_EQ(popup->appearanceState(), AppearanceState::disappeared);
}

TEST(PresentationTest, AScreensDismissalIsHeardOnceItsPresentationHasEnded) {
    using Modal = std::shared_ptr<RecordingViewController>;
    struct Case {
        const char* name;
        // Presents the modal screen, has `listen` called while it is presented, then ends that.
        std::function<void(Fixture&, const Modal&, const std::function<void()>& listen)> run;
    };
    const std::vector<Case> cases = {
        {"dismissed",
         [](Fixture& f, const Modal& modal, const auto& listen) {
             f.root->present(modal, false);
             listen();
             modal->dismiss(true);
             f.screen.advance(CoverVerticalTransition::duration / 2);
             EXPECT_TRUE(modal->isBeingDismissed()) << "not heard while it goes";
             f.screen.advance(CoverVerticalTransition::duration / 2);
         }},
        {"dismissed under the screen it presents",
         [](Fixture& f, const Modal& modal, const auto& listen) {
             f.root->present(modal, false);
             // The modal is now covered by another screen. Dismissing from the root removes both,
             // and the observer has to run although the modal is not the one on top.
             modal->present(f.make("top"), false);
             listen();
             f.root->dismiss(false);
         }},
        {"presentation called off",
         [](Fixture& f, const Modal& modal, const auto& listen) {
             auto delegate = std::make_shared<AnimatorDelegate>();
             delegate->presenting->autoComplete = false;
             modal->setTransitioningDelegate(delegate);
             f.root->present(modal, true);
             // Registered while the presentation is still under way, which already counts as
             // presented, so the observer waits. The cancellation that follows is what sets it
             // off.
             listen();
             delegate->presenting->contexts[0]->completeTransition(false);
         }},
        {"presenter gone",
         [](Fixture& f, const Modal& modal, const auto& listen) {
             modal->setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
             f.root->present(modal, false);
             listen();
             f.screen.window().setRootViewController(f.make("next"));
             // Ends the presentation with no dismissal at all: the root has left the window and
             // now loses the fixture's reference.
             f.root.reset();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto modal = f.make("modal");
        // Whether the screen was still presented each time the observer ran.
        std::vector<bool> heard;
        c.run(f, modal, [&] {
            modal->notifyWhenDismissed(
                [&] { heard.push_back(modal->presentingViewController() != nullptr); });
            // Registering on a presented screen must not run the observer right away.
            EXPECT_TRUE(heard.empty());
        });
        // Exactly one entry, and it is false: the observer ran once, and the modal had already
        // lost its presenter by then.
        EXPECT_EQ(heard, std::vector{false});
        // Heard once: a later presentation of the screen ends without it.
        f.screen.window().setRootViewController(f.make("again"));
        // Goes through the window because the fixture's own root may be gone by now, as it is
        // after the "presenter gone" case.
        f.screen.window().rootViewController()->present(modal, false);
        modal->dismiss(false);
        EXPECT_EQ(heard.size(), 1u);
    }
    // A screen that is not presented is heard at once.
    Fixture f;
    bool heard = false;
    f.make("alone")->notifyWhenDismissed([&] { heard = true; });
    EXPECT_TRUE(heard);
}

TEST(PresentationTest, TheCoordinatorTellsWhenTheTransitionEnds) {
    Fixture f;
    auto modal = f.make("modal");
    f.root->present(modal, true);
    // Available only while a transition involving the controller is running, so it has to be
    // fetched before time advances. Once the transition is over, the last check expects null.
    auto coordinator = modal->transitionCoordinator();
    ASSERT_TRUE(coordinator);
    // Empty until the callback runs. Comparing it with false therefore fails both when the
    // transition was cancelled and when the callback never came.
    std::optional<bool> cancelled;
    coordinator->notifyWhenTransitionCompletes([&](bool c) { cancelled = c; });
    f.screen.advance(CoverVerticalTransition::duration);
    EXPECT_EQ(cancelled, false);
    EXPECT_EQ(modal->transitionCoordinator(), nullptr);
}

} // namespace
} // namespace ui
