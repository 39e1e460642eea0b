/*
 * Treats each stack change as a function from the current stack to the next one, and applies it at
 * once or as an animated transition. The public calls go through request, which runs perform
 * directly without a window and otherwise passes it to the window's transition queue. There
 * perform checks the new stack, updates containment, swaps stack_ and either exchanges the views
 * itself or starts a transition whose finish callback settles or reverts the change. The content
 * view and the bar exist only once loadView has run, so the stack may change before there is
 * anything to show.
 */
#include "Platform/UI/NavigationController.hpp"

#include "Platform/Core/Device.hpp"
#include "Platform/Core/Diagnostics.hpp"
#include "Platform/UI/GestureRecognizer.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/NavigationSlideTransition.hpp"
#include "Platform/UI/TransitionContainerView.hpp"
#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/TransitionCoordinator.hpp"
#include "Platform/UI/TransitionQueue.hpp"
#include "Platform/UI/TransitionRun.hpp"
#include "Platform/UI/Window.hpp"

#include <algorithm>

namespace ui {

namespace {

bool contains(const std::vector<std::shared_ptr<ViewController>>& stack, const ViewController* controller) {
    return std::any_of(stack.begin(), stack.end(), [&](const auto& c) { return c.get() == controller; });
}

} // namespace

// Sets the stack directly instead of calling push, because perform needs shared_from_this, which
// does not work until a shared_ptr owns the finished object.
NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
    if (root) {
        // Nothing is on screen yet: the root simply becomes the stack.
        root->willMoveToParent(this);
        stack_.push_back(root);
        addChild(root);
        root->didMoveToParent(this);
    }
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (auto presented = presentedViewController()) {
        return presented;
    }
    return top;
}

// With an empty stack the fallbacks are a hidden status bar, no autorotation and all orientations.
bool NavigationController::prefersStatusBarHidden() const {
    auto top = topViewController();
    return top ? top->prefersStatusBarHidden() : true;
}

bool NavigationController::shouldAutorotate() const {
    auto top = topViewController();
    return top ? top->shouldAutorotate() : false;
}

unsigned NavigationController::supportedInterfaceOrientations() const {
    auto top = topViewController();
    return top ? top->supportedInterfaceOrientations() : InterfaceOrientation::all;
}

// ---- Requests ----

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated, Completion completion) {
    // The current stack is ignored. The operation none leaves the direction open until perform can
    // compare the old and new stacks.
    request([controllers = std::move(controllers)](const Stack&) { return controllers; },
            NavigationOperation::none, animated, std::move(completion));
}

void NavigationController::push(std::shared_ptr<ViewController> controller, bool animated,
                                Completion completion) {
    if (!controller) {
        platform::Diagnostics::report("push refused", "nothing to push");
        return;
    }
    request(
        [controller = std::move(controller)](const Stack& stack) {
            Stack next = stack;
            next.push_back(controller);
            return next;
        },
        NavigationOperation::push, animated, std::move(completion));
}

void NavigationController::pop(bool animated, Completion completion) {
    request(
        [](const Stack& stack) {
            Stack next = stack;
            // The root stays: popping {A} returns {A}, which perform handles as a change without a
            // new top.
            if (next.size() > 1) {
                next.pop_back();
            }
            return next;
        },
        NavigationOperation::pop, animated, std::move(completion));
}

void NavigationController::popTo(const std::shared_ptr<ViewController>& controller, bool animated,
                                 Completion completion) {
    // A weak reference, so a waiting request does not keep the target alive. If it is gone by the
    // time the change runs, the pop is reported and the stack stays as it is.
    std::weak_ptr<ViewController> target = controller;
    request(
        [target](const Stack& stack) {
            const auto wanted = target.lock();
            auto found = std::find(stack.begin(), stack.end(), wanted);
            if (!wanted || found == stack.end()) {
                platform::Diagnostics::report("pop refused", "the screen is not in the stack");
                return stack;
            }
            // The end is one past the target, so the target itself is kept: popping {A, B, C} to B
            // gives {A, B}.
            return Stack(stack.begin(), found + 1);
        },
        NavigationOperation::pop, animated, std::move(completion));
}

void NavigationController::popToRoot(bool animated, Completion completion) {
    // The empty case is tested first because front() on an empty vector is undefined.
    request([](const Stack& stack) { return stack.empty() ? stack : Stack{stack.front()}; },
            NavigationOperation::pop, animated, std::move(completion));
}

void NavigationController::request(std::function<Stack(const Stack&)> build, NavigationOperation operation,
                                   bool animated, Completion completion) {
    // Installed before the change runs, so the controller already has its coordinator while the
    // change waits in the queue.
    auto coordinator = std::make_shared<TransitionCoordinator>();
    setOwnTransitionCoordinator(coordinator);
    Window* window = isViewLoaded() ? viewIfLoaded()->window() : nullptr;
    auto shared = window ? std::static_pointer_cast<Window>(window->weak_from_this().lock()) : nullptr;
    if (!shared) {
        // Without a window there is no queue to wait in, so the change and its completion run
        // before request returns, and without animation.
        perform(build, operation, false, coordinator, std::move(completion));
        return;
    }
    // The new stack is worked out when the change runs, so that changes that waited build on each other.
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    // The strong self keeps the controller alive until the queued change has run. The lambda is
    // mutable because it moves the completion out.
    shared->transitions().perform([self, build = std::move(build), operation, animated, coordinator,
                                   completion = std::move(completion)]() mutable {
        self->perform(build, operation, animated, coordinator, std::move(completion));
    });
}

// Refuses null entries, this controller itself, duplicates, and newcomers that already have a
// parent or presenter. An empty stack passes.
bool NavigationController::accepts(const Stack& stack) const {
    for (std::size_t i = 0; i < stack.size(); ++i) {
        const auto& controller = stack[i];
        if (!controller || controller.get() == this) {
            return false;
        }
        // Only the entries after i need searching, since earlier pairs were compared already: in
        // {A, B, A} the first A finds the last one.
        if (std::find(stack.begin() + static_cast<std::ptrdiff_t>(i) + 1, stack.end(), controller) !=
            stack.end()) {
            return false;
        }
        // Screens already in the stack are exempt, because having a parent is normal for them.
        if (!contains(stack_, controller.get()) &&
            (controller->parent() || controller->presentingViewController())) {
            return false;
        }
    }
    return true;
}

// ---- Changes ----

void NavigationController::perform(const std::function<Stack(const Stack&)>& build,
                                   NavigationOperation operation, bool animated,
                                   const std::shared_ptr<TransitionCoordinator>& coordinator,
                                   Completion completion) {
    // Needs a controller owned by a shared_ptr. The reference keeps it alive through the callbacks
    // below, and the transition's finish callback takes a copy.
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    // Built from the stack as it is now, not as it was when requested: two pops waiting on {A, B,
    // C} give {A, B} and then {A}.
    Stack next = build(stack_);
    if (!accepts(next)) {
        platform::Diagnostics::report("navigation refused",
                                      "a screen is contained or presented elsewhere, or named twice");
        coordinator->complete(true);
        return;
    }
    // A copy, since stack_ is overwritten below and a cancelled transition has to put the old
    // order back.
    const Stack old = stack_;
    const auto from = old.empty() ? nullptr : old.back();
    const auto to = next.empty() ? nullptr : next.back();
    // Going from {A, B} to {A, C} adds C and removes B. A mere reordering leaves both lists empty,
    // yet can still change the top.
    Stack added, removed;
    for (const auto& controller : next) {
        if (!contains(old, controller.get())) {
            added.push_back(controller);
        }
    }
    for (const auto& controller : old) {
        if (!contains(next, controller.get())) {
            removed.push_back(controller);
        }
    }
    for (const auto& controller : added) {
        controller->willMoveToParent(this);
        addChild(controller);
    }
    // Leaving screens are only told here. They stay children until the change ends, because their
    // views may still be on screen and a cancelled transition keeps them.
    for (const auto& controller : removed) {
        controller->willMoveToParent(nullptr);
    }
    // Swapped before any animation, so topViewController and the bar already answer for the new
    // top while the transition runs.
    stack_ = next;
    updateBar();
    // Captures copies of the lists because the animated path calls it after perform has returned.
    // The raw this stays valid there through the self held by the finish callback.
    const auto finishContainment = [this, added, removed] {
        for (const auto& controller : removed) {
            controller->removeFromParent();
            controller->didMoveToParent(nullptr);
        }
        for (const auto& controller : added) {
            controller->didMoveToParent(this);
        }
    };

    Window* window = isViewLoaded() ? viewIfLoaded()->window() : nullptr;
    const bool onScreen = window && appearanceState() == AppearanceState::appeared;
    // Changes that leave the top alone, such as replacing screens beneath it, come here even when
    // animated, as do changes to or from an empty stack.
    if (from == to || !animated || !onScreen || !from || !to) {
        if (from != to && isViewLoaded()) {
            if (to) {
                // Loads the view before the screen hears that it is about to appear.
                to->loadViewIfNeeded();
            }
            // Screens hear of appearing only if this controller has itself appeared; otherwise
            // only the views are exchanged.
            const bool tell = appearanceState() == AppearanceState::appeared;
            if (tell && from) {
                from->beginAppearanceTransition(false, false);
            }
            if (tell && to) {
                to->beginAppearanceTransition(true, false);
            }
            if (to) {
                to->view()->setFrame(content_->bounds());
                content_->addSubview(to->view());
            }
            // Tests isViewLoaded first, so a view is not loaded merely to be taken away.
            if (from && from->isViewLoaded() && from->viewIfLoaded()->isDescendantOf(content_.get())) {
                from->viewIfLoaded()->removeFromSuperview();
            }
            if (tell && from) {
                from->endAppearanceTransition();
            }
            if (tell && to) {
                to->endAppearanceTransition();
            }
        }
        // Containment settles first, so the completion sees the final parents and may start
        // another change.
        finishContainment();
        coordinator->complete(false);
        if (completion) {
            completion();
        }
        return;
    }

    // Only setViewControllers passes none. A new top that was already in the old stack counts as a
    // pop: {A, B, C} to {A} pops, while {A, B} to {A, C} pushes.
    if (operation == NavigationOperation::none) {
        operation = contains(old, to.get()) ? NavigationOperation::pop : NavigationOperation::push;
    }
    to->view()->setFrame(content_->bounds());
    // Both calls open appearance changes that the finish callback must close, whichever way the
    // transition ends.
    from->beginAppearanceTransition(false, true);
    to->beginAppearanceTransition(true, true);
    std::shared_ptr<AnimatedTransitioning> animator;
    if (auto delegate = delegate_.lock()) {
        animator = delegate->animationControllerFor(*this, operation, from, to);
    }
    // Covers both a missing delegate and one that returns no animator.
    if (!animator) {
        animator = std::make_shared<NavigationSlideTransition>(operation == NavigationOperation::push);
    }
    auto shared = std::static_pointer_cast<Window>(window->weak_from_this().lock());
    std::weak_ptr<View> weakWindow = shared;
    TransitionContext::Setup setup;
    setup.container = content_;
    setup.from = from;
    setup.to = to;
    setup.animated = true;
    // Runs when the transition ends. It owns the controller, both screens and the animator until
    // then, but holds the window weakly so as not to prolong its life.
    setup.finish = [self, old, from, to, added, removed, finishContainment, animator, coordinator, weakWindow,
                    completion = std::move(completion)](bool completed) mutable {
        const auto& content = self->content_;
        if (completed) {
            // A delegate's animator may leave the views anywhere, so the end state is enforced
            // here: the new view inside the content view, the old one out.
            if (!to->view()->isDescendantOf(content.get())) {
                content->addSubview(to->view());
            }
            if (from->viewIfLoaded()->isDescendantOf(content.get())) {
                from->viewIfLoaded()->removeFromSuperview();
            }
            from->endAppearanceTransition();
            to->endAppearanceTransition();
            finishContainment();
        } else {
            // Cancelled: the old stack comes back as it was.
            to->beginAppearanceTransition(false, false);
            if (to->viewIfLoaded()->isDescendantOf(content.get())) {
                to->viewIfLoaded()->removeFromSuperview();
            }
            to->endAppearanceTransition();
            if (!from->view()->isDescendantOf(content.get())) {
                content->addSubview(from->view());
            }
            from->beginAppearanceTransition(true, false);
            from->endAppearanceTransition();
            // Restored before the containment callbacks, so screens that ask for the stack from
            // there see the old one.
            self->stack_ = old;
            self->updateBar();
            for (const auto& controller : added) {
                controller->removeFromParent();
                controller->didMoveToParent(nullptr);
            }
            // These never stopped being children, so they need only the closing call that answers
            // the earlier willMoveToParent(nullptr).
            for (const auto& controller : removed) {
                controller->didMoveToParent(self.get());
            }
        }
        // Comes last, when views, stack and containment are settled for either outcome.
        TransitionRun::end(*animator, *coordinator, completed, weakWindow, completion);
    };
    auto context = std::make_shared<TransitionContext>(std::move(setup));
    TransitionRun::start(*shared, *animator, context);
}

// ---- View ----

std::shared_ptr<View> NavigationController::loadView() {
    const auto& device = platform::Device::current();
    auto root = std::make_shared<View>(Rect::make(0, 0, device.screenWidth, device.screenHeight));
    root->setBackgroundColor(Color::whiteColor());
    content_ = std::make_shared<TransitionContainerView>(root->bounds());
    // Added before the bar, so the bar lies above the screens in the view order.
    root->addSubview(content_);

    bar_ = std::make_shared<View>();
    bar_->setBackgroundColor(Color::white(0.97));
    barTitle_ = std::make_shared<Label>();
    barTitle_->setFont(Font::system(17, FontWeight::semibold));
    barTitle_->setTextAlignment(TextAlignment::center);
    bar_->addSubview(barTitle_);
    backButton_ = std::make_shared<Label>("‹ Back");
    backButton_->setFont(Font::system(17));
    backButton_->setTextColor(Color::rgb255(0, 122, 255));
    backButton_->setUserInteractionEnabled(true);
    // Weak, because the controller owns the button and the button owns this handler; a strong
    // reference would form a cycle.
    std::weak_ptr<ViewController> weak = weak_from_this();
    backButton_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock())) {
            self->pop(true);
        }
    }));
    bar_->addSubview(backButton_);
    bar_->setHidden(barHidden_);
    root->addSubview(bar_);

    // Shows a stack that was filled before the view existed. The bar is updated for the same
    // reason, as earlier updateBar calls returned without one.
    if (auto top = topViewController()) {
        top->view()->setFrame(content_->bounds());
        content_->addSubview(top->view());
    }
    updateBar();
    return root;
}

// With a top inset of 20 the bar ends at 20 + 44 = 64, so an 800 by 600 view leaves a frame 536
// high. A view shorter than the bar gets height 0 rather than a negative one.
Rect NavigationController::contentFrame() const {
    const auto view = viewIfLoaded();
    if (!view) {
        return {};
    }
    const Rect bounds = view->bounds();
    if (barHidden_) {
        return bounds;
    }
    const double top = view->safeAreaInsets().top + barHeight;
    return Rect::make(0, top, bounds.width(), std::max(0.0, bounds.height() - top));
}

void NavigationController::layoutChildViews() {
    const auto view = viewIfLoaded();
    if (!view || !content_) {
        return;
    }
    content_->setFrame(contentFrame());
    const double top = view->safeAreaInsets().top;
    // The bar reaches up through the safe-area inset, while its labels start below it.
    bar_->setFrame(Rect::make(0, 0, view->bounds().width(), top + barHeight));
    // Leaves 80 on both sides so the title stays centred; the back button fills the left gap
    // exactly, 8 + 72.
    barTitle_->setFrame(Rect::make(80, top, std::max(0.0, view->bounds().width() - 160), barHeight));
    backButton_->setFrame(Rect::make(8, top, 72, barHeight));
    // Only a view placed directly in the content view is resized; a top screen not yet installed,
    // or held elsewhere by an animator, is left alone.
    if (auto top = topViewController();
        top && top->isViewLoaded() && top->viewIfLoaded()->superview() == content_.get()) {
        top->viewIfLoaded()->setFrame(content_->bounds());
    }
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (hidden == barHidden_) {
        return;
    }
    barHidden_ = hidden;
    // Before the view loads only the flag is kept, and loadView applies it.
    if (!bar_) {
        return;
    }
    bar_->setHidden(hidden);
    if (const auto view = viewIfLoaded()) {
        view->setNeedsLayout();
        if (animated) {
            // Laying out inside the animation block makes the content's change of frame animate;
            // the bar itself shows or hides at once.
            View::animate(NavigationSlideTransition::duration, [&] { view->layoutIfNeeded(); });
        }
    }
}

void NavigationController::updateBar() {
    if (!bar_) {
        return;
    }
    auto top = topViewController();
    barTitle_->setText(top ? std::optional<std::string>(top->title()) : std::nullopt);
    backButton_->setHidden(stack_.size() < 2);
}

} // namespace ui
