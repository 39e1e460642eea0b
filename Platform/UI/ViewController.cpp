/*
 * Runs a screen controller's life: it loads the view on first use, tells the screen and its
 * children when they appear and disappear, and presents and dismisses other screens above it.
 * Appearance is a four-state machine, driven by presentation code, by a container, or by the view
 * entering or leaving a window. Presentations belong to the outermost container; `present` and
 * `dismiss` queue their work on the window, and `performPresentation` and `performDismissal` then
 * change the hierarchy around an animator. Their finish closures settle views, links and
 * appearance states before handing the caller's completion on.
 */
#include "Platform/UI/ViewController.hpp"

#include "Platform/Core/Device.hpp"
#include "Platform/Core/Diagnostics.hpp"
#include "Platform/UI/CoverVerticalTransition.hpp"
#include "Platform/UI/NavigationController.hpp"
#include "Platform/UI/TransitionContainerView.hpp"
#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/TransitionCoordinator.hpp"
#include "Platform/UI/TransitionQueue.hpp"
#include "Platform/UI/TransitionRun.hpp"
#include "Platform/UI/Window.hpp"

#include <algorithm>
#include <utility>

namespace ui {

// A member of Presentation below, so it cannot live in an anonymous namespace.
namespace detail {

// Where a view sits among its siblings, so that it can be put back.
struct ViewPlace {
    // Both links are weak, so remembering a place keeps no view alive. Once the superview has
    // gone, `restore` does nothing.
    std::weak_ptr<View> superview;
    // The next sibling towards the front. Empty when the view was frontmost or had no superview.
    std::weak_ptr<View> above;

    // Must be taken while the view is still in its superview: afterwards there is nothing to
    // record. With siblings [a, view, b] the place is "below b"; with [a, view] only the superview
    // is kept and the view later returns to the front.
    static ViewPlace of(const View& view) {
        ViewPlace place;
        View* parent = view.superview();
        if (!parent) {
            return place;
        }
        place.superview = parent->weak_from_this();
        const auto& siblings = parent->subviews();
        auto found =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& v) { return v.get() == &view; });
        if (found != siblings.end() && found + 1 != siblings.end()) {
            place.above = *(found + 1);
        }
        return place;
    }

    // Puts the view back unless it is already there.
    void restore(const std::shared_ptr<View>& view) const {
        auto parent = superview.lock();
        if (!parent || view->superview() == parent.get()) {
            return;
        }
        auto next = above.lock();
        // The neighbour may have moved to another superview since, in which case it says nothing
        // about order here and the view goes to the front.
        if (next && next->superview() == parent.get()) {
            parent->insertSubviewBelow(view, next.get());
        } else {
            parent->addSubview(view);
        }
    }
};

} // namespace detail

using detail::ViewPlace;

namespace {

// The window's root view and presentation containers, the views that hold whole screens.
bool holdsScreen(const Window& window, const View& view) {
    // `viewIfLoaded` is used so that the question does not itself load the root's view.
    const auto& root = window.rootViewController();
    return (root && root->viewIfLoaded().get() == &view) ||
           dynamic_cast<const TransitionContainerView*>(&view);
}

// An owning pointer for a window known only by a raw one, so that closures and queued work can
// hold it. Null in gives null out.
std::shared_ptr<Window> windowPointer(Window* window) {
    return window ? std::static_pointer_cast<Window>(window->weak_from_this().lock()) : nullptr;
}

} // namespace

// What a presenter keeps about the one screen it presents. It owns the presented controller and
// the container, while the way back (`presenting_`) is weak, so the two screens do not keep each
// other alive. Its existence is also the test for "already presents something".
struct ViewController::Presentation {
    std::shared_ptr<ViewController> presented;
    std::shared_ptr<TransitionContainerView> container;
    ModalPresentationStyle style = ModalPresentationStyle::fullScreen;
    // Full screen: where the presenter's view was before it left the window.
    std::optional<ViewPlace> hiddenPresenterPlace;
    // Full screen: the screens further down that it covers too (the window's root, the containers of
    // screens presented over a context), out of the window until it goes.
    std::vector<std::weak_ptr<View>> coveredScreens;
};

ViewController::ViewController() = default;

ViewController::~ViewController() {
    // The view can outlive its controller, so its raw owner pointer is cleared, but only if it
    // still points here and not to a later owner.
    if (view_ && view_->owner() == this) {
        view_->setOwner(nullptr);
    }
    // What this screen presented goes with it, rather than stay on screen with nobody to dismiss it.
    if (presentation_) {
        const auto presented = presentation_->presented;
        presented->presenting_.reset();
        presentation_->container->removeFromSuperview();
        // Runs after the container has gone, so dismissal observers find the screen already off
        // the window.
        presented->presentationEnded();
    }
    // Children may be held elsewhere too, and their parent pointer is raw: it must not outlive
    // this object.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
}

// ---- View ----

std::shared_ptr<View> ViewController::loadView() {
    const auto& device = platform::Device::current();
    return std::make_shared<View>(Rect::make(0, 0, device.screenWidth, device.screenHeight));
}

// Loads on first use. While `loadView` runs, a nested request gets a null pointer and a diagnostic
// instead of recursing without end.
const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        if (loadingView_) {
            platform::Diagnostics::report("view used while it loads", "loadView must not ask for the view");
            static const std::shared_ptr<View> none;
            return none;
        }
        loadingView_ = true;
        auto loaded = loadView();
        loadingView_ = false;
        if (!loaded) {
            // The qualified call skips the override that returned null and makes the plain
            // screen-sized view, so the code below has a view to work with.
            loaded = ViewController::loadView();
        }
        // Stored and owned before `viewDidLoad` runs, so that an override can call `view()` there
        // and get this view back rather than start another load.
        view_ = std::move(loaded);
        view_->setOwner(this);
        viewDidLoad();
    }
    return view_;
}

void ViewController::ownedViewWillLayoutSubviews() {
    viewWillLayoutSubviews();
}

void ViewController::ownedViewDidLayoutSubviews() {
    layoutChildViews();
    viewDidLayoutSubviews();
}

// ---- Appearance ----

std::vector<ViewController*> ViewController::appearanceChildren() const {
    // Only children whose loaded view lies inside this screen's view follow its appearance. A
    // child that is contained but not shown, or not loaded, is left out, and the check loads
    // nothing.
    std::vector<ViewController*> found;
    for (const auto& child : children_) {
        if (child->view_ && view_ && child->view_->isDescendantOf(view_.get())) {
            found.push_back(child.get());
        }
    }
    return found;
}

// Starts a move towards shown or hidden. A request in the direction already taken is ignored, so
// callers may overlap; the opposite one is accepted midway, as when an appearing screen's
// presentation is cancelled. `endAppearanceTransition` must follow to close it.
void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // Keeps this controller alive through the callbacks, which may drop the last outside
    // reference. The weak route gives null rather than throwing when no shared pointer owns it.
    auto self = weak_from_this().lock();
    if (appearing) {
        if (appearance_ == AppearanceState::appearing || appearance_ == AppearanceState::appeared) {
            return;
        }
        loadViewIfNeeded();
        // The state changes before the callback, so a repeated call from inside `viewWillAppear`
        // returns at once.
        appearance_ = AppearanceState::appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == AppearanceState::disappearing || appearance_ == AppearanceState::disappeared) {
            return;
        }
        appearance_ = AppearanceState::disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    for (auto* child : appearanceChildren()) {
        auto held = child->weak_from_this().lock();
        child->beginAppearanceTransition(appearing, animated);
    }
}

// Closes whichever direction is open, with the animated flag given at its start. In a settled
// state it does nothing, so an extra call sends no second callback.
void ViewController::endAppearanceTransition() {
    auto self = weak_from_this().lock();
    if (appearance_ == AppearanceState::appearing) {
        appearance_ = AppearanceState::appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == AppearanceState::disappearing) {
        appearance_ = AppearanceState::disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    // A copy, because callbacks may add or remove children. It covers all children, not just those
    // inside the view, so one whose view was taken out midway still gets its end.
    const auto children = children_;
    for (const auto& child : children) {
        if (child->appearance_ == AppearanceState::appearing ||
            child->appearance_ == AppearanceState::disappearing) {
            child->endAppearanceTransition();
        }
    }
}

ViewController* ViewController::ancestorOwner() const {
    // Starts at the superview, since the view's own owner is this controller. Plain views between
    // the two screens are passed over.
    for (View* view = view_ ? view_->superview() : nullptr; view; view = view->superview()) {
        if (auto* owner = dynamic_cast<ViewController*>(view->owner())) {
            return owner;
        }
    }
    return nullptr;
}

AppearanceState ViewController::ancestorAppearance() const {
    const auto* owner = ancestorOwner();
    // Straight in a window (a root or a presented screen): on screen.
    return owner ? owner->appearance_ : AppearanceState::appeared;
}

// Reached both from `addChild` and from the turn posted when the view entered the window. The flag
// lets whichever comes first end the appearance and turns the other into a no-op.
void ViewController::finishAppearingWithParent() {
    if (!appearsWithParent_) {
        return;
    }
    appearsWithParent_ = false;
    endAppearanceTransition();
}

void ViewController::ownedViewWillMoveToWindow(Window* window) {
    // While covered screens are parked or put back, the window change is bookkeeping and must not
    // reach the screen as an appearance change.
    if (auto* current = view_ ? view_->window() : nullptr; current && current->movingCoveredScreens_) {
        return;
    }
    if (!window && view_ && view_->window() &&
        (appearance_ == AppearanceState::appearing || appearance_ == AppearanceState::appeared)) {
        // Marks that this move started the disappearance, so the did-move call ends it. When a
        // dismissal or presentation began it first, the state is already disappearing, the flag
        // stays unset and that code sends the end.
        leavingWindow_ = true;
        beginAppearanceTransition(false, false);
    }
}

void ViewController::ownedViewDidMoveToWindow(Window* window) {
    if (window && window->movingCoveredScreens_) {
        return;
    }
    if (!window) {
        appearsWithParent_ = false;
        if (leavingWindow_) {
            leavingWindow_ = false;
            endAppearanceTransition();
        }
        return;
    }
    // A view put on screen by hand (a child added to a screen already showing) appears with its container.
    if (appearance_ != AppearanceState::disappeared) {
        // Already shown or in transition: whoever started that also ends it. This is why
        // presentation code begins the appearance before it puts the view in the window.
        return;
    }
    switch (ancestorAppearance()) {
    case AppearanceState::appeared:
        beginAppearanceTransition(true, false);
        if (!parent_ && ancestorOwner()) {
            // Being contained: the container takes it as its child right after placing its view. A view
            // placed by hand with no containment at all has appeared by the next turn.
            appearsWithParent_ = true;
            if (auto loop = window->runLoop()) {
                // Held weakly, so the pending turn does not keep alive a screen that is dropped
                // before it runs.
                loop->post([weak = weak_from_this()] {
                    if (auto self = weak.lock()) {
                        self->finishAppearingWithParent();
                    }
                });
            }
            break;
        }
        endAppearanceTransition();
        break;
    case AppearanceState::appearing:
        // Only the start is sent here. The container is still appearing itself, and its
        // `endAppearanceTransition` passes the end on to its children.
        beginAppearanceTransition(true, false);
        break;
    case AppearanceState::disappeared:
    case AppearanceState::disappearing:
        break;
    }
}

// ---- Containment ----

void ViewController::addChild(std::shared_ptr<ViewController> child) {
    if (!child || child.get() == this || child->parent_ == this) {
        return;
    }
    // Refuses a child that already contains this screen. With A containing B, `B->addChild(A)`
    // climbs from B to A and stops there; accepting it would make the parent walks endless and the
    // ownership circular.
    for (auto* up = parent_; up; up = up->parent_) {
        if (up == child.get()) {
            platform::Diagnostics::report("child refused", "a screen cannot contain its own container");
            return;
        }
    }
    if (child->presenting_.lock()) {
        platform::Diagnostics::report("child refused", "the screen is presented");
        return;
    }
    // A child has one parent: it leaves the old list before joining the new one. The by-value
    // `child` keeps it alive in between.
    if (auto* old = child->parent_) {
        std::erase(old->children_, child);
    }
    child->parent_ = this;
    children_.push_back(child);
    child->finishAppearingWithParent();
}

void ViewController::removeFromParent() {
    auto* parent = parent_;
    if (!parent) {
        return;
    }
    // The parent's list may hold the last reference, and erasing it would otherwise destroy this
    // object inside its own method. The view stays where it is.
    auto self = shared_from_this();
    parent_ = nullptr;
    std::erase(parent->children_, self);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto* up = parent_; up; up = up->parent_) {
        if (auto* navigation = dynamic_cast<NavigationController*>(up)) {
            return std::static_pointer_cast<NavigationController>(navigation->shared_from_this());
        }
    }
    return nullptr;
}

// ---- Presentation ----

ViewController* ViewController::presentationContext() {
    // Climbs to the outermost container, where presentation state is kept. A screen nested two
    // levels deep therefore presents, and finds what is presented, through the same controller as
    // its siblings.
    ViewController* context = this;
    while (context->parent_) {
        context = context->parent_;
    }
    return context;
}

const ViewController* ViewController::presentationContext() const {
    return const_cast<ViewController*>(this)->presentationContext();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    const auto* context = presentationContext();
    return context->presentation_ ? context->presentation_->presented : nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return presentationContext()->presenting_.lock();
}

std::shared_ptr<TransitionCoordinator> ViewController::transitionCoordinator() const {
    return coordinator_ && !coordinator_->isCompleted() ? coordinator_ : nullptr;
}

void ViewController::setOwnTransitionCoordinator(std::shared_ptr<TransitionCoordinator> coordinator) {
    coordinator_ = std::move(coordinator);
}

void ViewController::present(std::shared_ptr<ViewController> controller, bool animated,
                             Completion completion) {
    if (!controller) {
        platform::Diagnostics::report("presentation refused", "nothing to present");
        return;
    }
    ViewController* context = presentationContext();
    auto window = windowPointer(context->view_ ? context->view_->window() : nullptr);
    // The presenter may be waiting for its own presentation. If A presents B and B at once
    // presents C, B's view is in no window yet, but B remembers the window it will enter, so C
    // queues there behind it.
    if (!window) {
        window = context->awaitingPresentationIn_.lock();
    }
    if (!window) {
        platform::Diagnostics::report("presentation refused", "the presenting screen is not in a window");
        return;
    }
    auto coordinator = std::make_shared<TransitionCoordinator>();
    // Set before the request is queued, so `transitionCoordinator()` answers straight after
    // `present` returns, even if the transition has to wait.
    context->coordinator_ = coordinator;
    auto presenter = context->shared_from_this();
    auto source = shared_from_this();
    // Must precede `perform`, since `performPresentation` clears it as soon as the turn comes.
    controller->awaitingPresentationIn_ = window;
    window->transitions().perform(
        [presenter, source, controller, animated, coordinator, completion = std::move(completion)]() mutable {
            presenter->performPresentation(controller, source, animated, coordinator, std::move(completion));
        });
}

void ViewController::performPresentation(const std::shared_ptr<ViewController>& controller,
                                         const std::shared_ptr<ViewController>& source, bool animated,
                                         const std::shared_ptr<TransitionCoordinator>& coordinator,
                                         Completion completion) {
    auto self = shared_from_this();
    controller->awaitingPresentationIn_.reset();
    // Looked up again, as are the conditions below: other transitions may have run since the
    // request was queued. A refusal leaves the hierarchy and the appearance states untouched.
    auto window = windowPointer(view_ ? view_->window() : nullptr);
    const char* refusal = nullptr;
    if (!window) {
        refusal = "the presenting screen is not in a window";
    } else if (presentation_) {
        refusal = "the presenting screen already presents one";
    } else if (controller->presenting_.lock() || controller->parent() || controller.get() == this) {
        refusal = "the screen is already presented or contained";
    }
    if (refusal) {
        platform::Diagnostics::report("presentation refused", refusal);
        coordinator->complete(true);
        return;
    }

    // Added as the window's frontmost subview and sized to it. The presented view is not put
    // inside here; the animator does that, or the finish closure if the animator has not.
    auto container = std::make_shared<TransitionContainerView>(window->bounds());
    window->addSubview(container);
    presentation_ = std::make_unique<Presentation>();
    presentation_->presented = controller;
    presentation_->container = container;
    presentation_->style = controller->presentationStyle_;
    controller->presenting_ = self;
    controller->beingPresented_ = true;
    controller->coordinator_ = coordinator;
    controller->view()->setFrame(container->bounds());

    // Only the full-screen style takes the presenter off screen. With other styles it stays in the
    // window and keeps its appeared state.
    const bool coversPresenter = presentation_->style == ModalPresentationStyle::fullScreen;
    if (coversPresenter) {
        beginAppearanceTransition(false, animated);
    }
    controller->beginAppearanceTransition(true, animated);

    std::shared_ptr<AnimatedTransitioning> animator;
    if (auto delegate = controller->transitioningDelegate()) {
        animator = delegate->animationControllerForPresented(controller, self, source);
    }
    // Covers both a missing delegate and a delegate that returns null.
    if (!animator) {
        animator = std::make_shared<CoverVerticalTransition>(true);
    }

    std::weak_ptr<View> weakWindow = window->weak_from_this();
    TransitionContext::Setup setup;
    setup.container = container;
    setup.from = self;
    setup.to = controller;
    setup.animated = animated;
    setup.presentationStyle = presentation_->style;
    // The closure owns both screens, the container and the animator, so they last until the
    // transition ends whatever the caller lets go of. The window is held weakly.
    setup.finish = [self, controller, container, animator, coordinator, coversPresenter, weakWindow,
                    completion = std::move(completion)](bool completed) mutable {
        controller->beingPresented_ = false;
        const auto& presentedView = controller->view();
        if (completed) {
            if (!presentedView->isDescendantOf(container.get())) {
                container->addSubview(presentedView);
            }
            if (coversPresenter && self->view_) {
                // Covered screens leave the window, so their animations and timers cost nothing.
                if (self->presentation_) {
                    self->presentation_->hiddenPresenterPlace = ViewPlace::of(*self->view_);
                }
                // The place above has to be read before this removal. The presenter is already
                // disappearing, so leaving the window sends nothing by itself and the next line
                // gives the single end.
                self->view_->removeFromSuperview();
                self->endAppearanceTransition();
            }
            if (coversPresenter && self->presentation_) {
                if (auto window = std::static_pointer_cast<Window>(weakWindow.lock())) {
                    parkCoveredScreens(*self->presentation_, *window, *container);
                }
            }
            controller->endAppearanceTransition();
        } else {
            // Turns the appearing screen round before its container leaves, so the removal finds
            // it disappearing already and does not send a pair of its own.
            controller->beginAppearanceTransition(false, false);
            container->removeFromSuperview();
            controller->endAppearanceTransition();
            controller->presenting_.reset();
            self->presentation_.reset();
            if (coversPresenter) {
                // The presenter never left the window in this branch; it was only told that it
                // would disappear, and is now told that it is back.
                self->beginAppearanceTransition(true, false);
                self->endAppearanceTransition();
            }
            controller->presentationEnded();
        }
        TransitionRun::end(*animator, *coordinator, completed, weakWindow, completion);
    };
    auto context = std::make_shared<TransitionContext>(std::move(setup));
    TransitionRun::start(*window, *animator, context);
}

void ViewController::parkCoveredScreens(Presentation& presentation, Window& window, const View& container) {
    if (container.superview() != &window) {
        return;
    }
    // A copy, because the loop removes subviews from the window's own list.
    const auto below = window.subviews();
    // The old value is kept and put back at the end, so a nested call does not clear the flag for
    // the outer one.
    const bool wasMoving = std::exchange(window.movingCoveredScreens_, true);
    for (const auto& view : below) {
        if (view.get() == &container) {
            // Subviews run back to front, so everything from the container onwards is above it and
            // stays. For [root view, container A, label, this container], the root view and
            // container A are parked; the label is no screen and remains.
            break;
        }
        if (!holdsScreen(window, *view)) {
            continue;
        }
        // Under a full-screen screen they cost nothing; their screens stay as they are and hear nothing.
        presentation.coveredScreens.push_back(view);
        view->removeFromSuperview();
    }
    window.movingCoveredScreens_ = wasMoving;
}

void ViewController::restoreCoveredScreens(Presentation& presentation) {
    // Taking the list out empties it, so a second call has nothing to put back.
    auto covered = std::exchange(presentation.coveredScreens, {});
    auto window = windowPointer(presentation.container->window());
    if (!window || presentation.container->superview() != window.get()) {
        return;
    }
    const bool wasMoving = std::exchange(window->movingCoveredScreens_, true);
    // Back in their order, right below the screen that covered them.
    for (const auto& weakView : covered) {
        auto view = weakView.lock();
        if (!view || view->superview()) {
            continue;
        }
        // A root that the window has let go of meanwhile stays out.
        const auto& root = window->rootViewController();
        if (!dynamic_cast<TransitionContainerView*>(view.get()) && (!root || root->viewIfLoaded() != view)) {
            continue;
        }
        // The window's size may have changed while the view was out of it.
        view->setFrame(window->bounds());
        // Inserting each one directly below the container keeps the order: for covered [a, b] and
        // container C, the list goes from [C] to [a, C] to [a, b, C].
        window->insertSubviewBelow(view, presentation.container.get());
    }
    window->movingCoveredScreens_ = wasMoving;
}

// Takes every container in the chain above this screen out of the window. The presentation links
// stay, so the screens still count as presented; the covered lists are cleared, so a later
// dismissal does not put those views back.
void ViewController::presentationsLeaveWindow() {
    auto self = shared_from_this();
    for (ViewController* presenter = this; presenter->presentation_;
         presenter = presenter->presentation_->presented.get()) {
        auto container = presenter->presentation_->container;
        container->removeFromSuperview();
        presenter->presentation_->coveredScreens.clear();
    }
}

void ViewController::notifyWhenDismissed(Completion completion) {
    if (!completion) {
        return;
    }
    // A screen that is not presented has nothing to wait for, so the completion runs inside this
    // call.
    if (!presenting_.lock()) {
        completion();
        return;
    }
    dismissalObservers_.push_back(std::move(completion));
}

void ViewController::presentationEnded() {
    // The list is emptied before the observers run: each is called once, and one registered during
    // the loop is not called in the same pass.
    for (auto& observer : std::exchange(dismissalObservers_, {})) {
        observer();
    }
}

// Finds the presenter whose presentation should end. With A presenting B and B presenting C, a
// call on B gives B, so only C goes; a call on C, which presents nothing, gives A's successor B as
// well. Null when the screen neither presents nor is presented.
std::shared_ptr<ViewController> ViewController::dismissalTarget() {
    ViewController* context = presentationContext();
    if (context->presentation_) {
        return context->shared_from_this();
    }
    return context->presenting_.lock();
}

void ViewController::dismiss(bool animated, Completion completion) {
    // Set while this screen's own presentation is still queued. The dismissal must then queue in
    // the same window even though there is no target yet.
    auto waitingIn = presentationContext()->awaitingPresentationIn_.lock();
    auto target = dismissalTarget();
    if (!target && !waitingIn) {
        if (completion) {
            completion();
        }
        return;
    }
    auto coordinator = std::make_shared<TransitionCoordinator>();
    if (target) {
        target->coordinator_ = coordinator;
    }
    auto window = waitingIn;
    if (!window) {
        // The top screen's container is in the window; those below may be covered by a full-screen one.
        ViewController* top = target.get();
        while (top->presentation_->presented->presentation_) {
            top = top->presentation_->presented.get();
        }
        window = windowPointer(top->presentation_->container->window());
    }
    if (!window) {
        // With no window there is no queue to wait in, so the dismissal runs at once and without
        // animation. `target` is not null here, because the early return left either a target or a
        // waiting window.
        target->performDismissal(false, coordinator, std::move(completion));
        return;
    }
    // What goes is settled when the turn comes, so that requests that waited build on each other: a screen
    // whose presentation still waits dismisses what it will present by then, or itself.
    auto self = shared_from_this();
    window->transitions().perform(
        [self, animated, coordinator, completion = std::move(completion)]() mutable {
            auto target = self->dismissalTarget();
            if (!target) {
                // By this turn another request may have dismissed everything; the caller is still
                // told.
                coordinator->complete(false);
                if (completion) {
                    completion();
                }
                return;
            }
            target->coordinator_ = coordinator;
            target->performDismissal(animated, coordinator, std::move(completion));
        });
}

void ViewController::performDismissal(bool animated,
                                      const std::shared_ptr<TransitionCoordinator>& coordinator,
                                      Completion completion) {
    auto self = shared_from_this();
    if (!presentation_) {
        // Dismissed meanwhile: nothing is left to do but to tell the caller.
        coordinator->complete(false);
        if (completion) {
            completion();
        }
        return;
    }
    // The screens this one presents, in order; the last is on top and the only one animated.
    std::vector<std::shared_ptr<ViewController>> chain;
    std::vector<std::shared_ptr<TransitionContainerView>> containers;
    // Collects the stack from the bottom up. For A presenting B presenting C, a call on A gives
    // the chain [B, C] with their containers in the same order.
    for (ViewController* presenter = this; presenter->presentation_;
         presenter = presenter->presentation_->presented.get()) {
        chain.push_back(presenter->presentation_->presented);
        containers.push_back(presenter->presentation_->container);
    }
    const auto top = chain.back();
    const auto topContainer = containers.back();
    // A screen's style is stored with its presenter: for [B, C] the top style is read from B, and
    // for a chain of one from this screen.
    const ModalPresentationStyle topStyle =
        (chain.size() > 1 ? chain[chain.size() - 2] : self)->presentation_->style;
    const bool uncoversSelf = presentation_->style == ModalPresentationStyle::fullScreen;
    auto window = windowPointer(topContainer->window());

    // Begun before any view moves, so that leaving the window starts no transition of its own. A
    // screen already covered by a full-screen one is disappeared, and both this call and the later
    // end pass over it.
    for (const auto& controller : chain) {
        controller->beingDismissed_ = true;
        controller->beginAppearanceTransition(false, animated);
    }
    if (uncoversSelf) {
        // Also ahead of the view's return to the window, so that `ownedViewDidMoveToWindow` finds
        // it appearing and leaves the end to the finish closure.
        beginAppearanceTransition(true, animated);
    }
    // This screen's view comes back where it was (or stays there), whatever the animator does with it.
    std::optional<ViewPlace> place = presentation_->hiddenPresenterPlace;
    if (place && view_) {
        place->restore(view_);
    }
    // The view was never taken out, but the animator may move it into its own container; its
    // present place is noted so that the finish closure can put it back.
    if (!place && view_) {
        place = ViewPlace::of(*view_);
    }
    // What the full-screen ones among them covered comes back, below them.
    // (From the top down: each goes right below the container of the one above it.)
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Each screen's covered list is held by its presenter, the element before it in the chain.
        // For [B, C], C's list is in B, and B's is in this screen.
        auto* presenter = std::next(it) != chain.rend() ? std::next(it)->get() : this;
        restoreCoveredScreens(*presenter->presentation_);
    }
    // The screens between this one and the top go at once, unseen below the top one.
    for (std::size_t i = 0; i + 1 < containers.size(); ++i) {
        containers[i]->removeFromSuperview();
    }

    std::shared_ptr<AnimatedTransitioning> animator;
    if (auto delegate = top->transitioningDelegate()) {
        animator = delegate->animationControllerForDismissed(top);
    }
    if (!animator) {
        animator = std::make_shared<CoverVerticalTransition>(false);
    }
    std::weak_ptr<View> weakWindow = window ? window->weak_from_this() : std::weak_ptr<View>{};
    TransitionContext::Setup setup;
    setup.container = topContainer;
    setup.from = top;
    setup.to = self;
    // Without a window there is nothing to animate in, whatever the caller asked for.
    setup.animated = animated && window;
    setup.presentationStyle = topStyle;
    setup.finish = [self, chain, topContainer, place, animator, coordinator, uncoversSelf, weakWindow,
                    completion = std::move(completion)](bool completed) mutable {
        if (!completed) {
            platform::Diagnostics::report("dismissal not completed", "dismissed all the same");
        }
        topContainer->removeFromSuperview();
        if (place && self->view_) {
            place->restore(self->view_);
        }
        // `chain` holds a reference to each presented screen, so cutting the links here and in the
        // loop below destroys none of them before their last callbacks.
        self->presentation_.reset();
        for (const auto& controller : chain) {
            controller->presenting_.reset();
            controller->presentation_.reset();
            controller->beingDismissed_ = false;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            (*it)->endAppearanceTransition();
        }
        if (uncoversSelf) {
            self->endAppearanceTransition();
        }
        // Observers run after all links are cut and all appearance ends are sent, so one that
        // presents again finds this screen free.
        for (const auto& controller : chain) {
            controller->presentationEnded();
        }
        TransitionRun::end(*animator, *coordinator, true, weakWindow, completion);
    };
    auto context = std::make_shared<TransitionContext>(std::move(setup));
    if (!window) {
        // The animator is not started; the context is completed directly so that the dismissal
        // still settles its state.
        context->completeTransition(true);
        return;
    }
    TransitionRun::start(*window, *animator, context);
}

} // namespace ui
