/*
 * Adds and removes child controllers, with or without an animator, and handles transitioning
 * delegates and presented screens. The plain and embedding adds differ only in the layout they
 * hand to `attach`, which holds the one sequence of containment callbacks. The animated add
 * attaches first and animates afterwards, while the animated removal animates first and detaches
 * at the end. Both wrap their ending in `once` and `onMainQueue`, so it runs a single time,
 * outside the animator's own callback when a main loop exists.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

#include "Platform/Core/RunLoop.hpp"
#include "Platform/UI/LayoutConstraint.hpp"

#include <memory>

namespace pellwyn {

namespace {

// On the main queue, later; at once when no main loop runs (nothing else could run it).
void onMainQueue(std::function<void()> work) {
    if (auto main = platform::RunLoop::main()) {
        main->post(std::move(work));
    } else {
        work();
    }
}

// Lets the first call through, so an animator that calls back twice finishes only once.
std::function<void()> once(std::function<void()> work) {
    // Copies of the returned function share this one slot, so a call through one copy uses up the
    // work for all of them.
    auto pending = std::make_shared<std::function<void()>>(std::move(work));
    return [pending] {
        // The slot is emptied before the work runs, so a call made from inside the work finds
        // nothing to run either.
        if (auto run = std::exchange(*pending, nullptr)) {
            run();
        }
    };
}

// Callers check the pointers first; both controllers are dereferenced here without a test.
void attach(const std::shared_ptr<ui::ViewController>& parent,
            const std::shared_ptr<ui::ViewController>& child, ui::View& container,
            const ChildLayout& layout) {
    child->willMoveToParent(parent.get());
    container.addSubview(child->view());
    // Runs after the view has joined the container, because constraints between the two need a
    // common ancestor. An empty layout leaves the view's placement as it is.
    if (layout) {
        layout(*parent, *child);
    }
    parent->addChild(child);
    child->didMoveToParent(parent.get());
}

void pin(ui::View& view, ui::View& to) {
    // Turned off so that the position implied by the autoresizing mask does not compete with the
    // four edge constraints.
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto edges = to.anchors();
    const auto own = view.anchors();
    ui::LayoutConstraint::activate(
        {own.top == ui::LayoutTerm(edges.top), own.bottom == ui::LayoutTerm(edges.bottom),
         own.left == ui::LayoutTerm(edges.left), own.right == ui::LayoutTerm(edges.right)});
}

} // namespace

void addChildController(const std::shared_ptr<ui::ViewController>& parent,
                        const std::shared_ptr<ui::ViewController>& child, const ChildLayout& layout) {
    // A null parent or child makes this a no-op, and `embedChild` inherits that. The check also
    // has to precede `parent->view()`.
    if (parent && child) {
        attach(parent, child, *parent->view(), layout);
    }
}

void addChildControllerIn(const std::shared_ptr<ui::ViewController>& parent,
                          const std::shared_ptr<ui::ViewController>& child,
                          const std::shared_ptr<ui::View>& container, const ChildLayout& layout) {
    if (parent && child && container) {
        attach(parent, child, *container, layout);
    }
}

void embedChild(const std::shared_ptr<ui::ViewController>& parent,
                const std::shared_ptr<ui::ViewController>& child) {
    addChildController(parent, child,
                       [](ui::ViewController& p, ui::ViewController& c) { pin(*c.view(), *p.view()); });
}

void embedChildIn(const std::shared_ptr<ui::ViewController>& parent,
                  const std::shared_ptr<ui::ViewController>& child,
                  const std::shared_ptr<ui::View>& container) {
    // The layout receives only the two controllers, so the container comes in by capture.
    // `addChildControllerIn` tests it for null before the layout can run and dereference it.
    addChildControllerIn(parent, child, container, [container](ui::ViewController&, ui::ViewController& c) {
        pin(*c.view(), *container);
    });
}

void removeFromParentController(ui::ViewController& child) {
    // The parent may hold the last reference.
    const auto keep = child.shared_from_this();
    // Mirrors `attach`: the will-move call comes before the hierarchy changes and the did-move
    // call after both the controller and its view are out.
    child.willMoveToParent(nullptr);
    child.removeFromParent();
    child.view()->removeFromSuperview();
    child.didMoveToParent(nullptr);
}

void addChildAnimated(const std::shared_ptr<ui::ViewController>& parent,
                      const std::shared_ptr<ui::ViewController>& child,
                      ViewControllerLayoutAnimator& animator, bool animated,
                      ContainmentCompletion completion) {
    if (parent) {
        addChildAnimatedIn(parent, child, parent->view(), animator, animated, std::move(completion));
    }
}

void addChildAnimatedIn(const std::shared_ptr<ui::ViewController>& parent,
                        const std::shared_ptr<ui::ViewController>& child,
                        const std::shared_ptr<ui::View>& container, ViewControllerLayoutAnimator& animator,
                        bool animated, ContainmentCompletion completion) {
    // With a null argument nothing is attached and the completion is dropped without being run.
    if (!parent || !child || !container) {
        return;
    }
    attach(parent, child, *container, {});
    // The last value tells the animator the direction: true for a child coming in, false in
    // `removeFromParentAnimated`. The child is already attached when the animator receives it.
    animator.animate({parent, child, container, animated, true}, once([completion = std::move(completion)] {
                         onMainQueue([completion] {
                             if (completion) {
                                 completion();
                             }
                         });
                     }));
}

void removeFromParentAnimated(const std::shared_ptr<ui::ViewController>& child,
                              ViewControllerLayoutAnimator& animator, bool animated,
                              ContainmentCompletion completion) {
    if (!child) {
        return;
    }
    // The parent is read before animating, as the animator needs it and the child stays attached
    // until the animation is over.
    auto* parent = child->parent();
    if (!parent) {
        if (completion) {
            completion();
        }
        return;
    }
    // The container is the view's actual superview, which may be one given to
    // `addChildAnimatedIn`; the parent's view stands in when the child's view has no superview.
    const auto& view = child->view();
    auto container = view->superview() ? view->superview()->shared_from_this() : parent->view();
    animator.animate({parent->shared_from_this(), child, container, animated, false},
                     once([child, completion = std::move(completion)] {
                         // The captured `child` keeps the controller alive until the queued work
                         // has detached it. Detaching comes before the completion, so the
                         // completion sees the child already gone from its parent.
                         onMainQueue([child, completion] {
                             removeFromParentController(*child);
                             if (completion) {
                                 completion();
                             }
                         });
                     }));
}

void withTransitioningDelegate(ui::ViewController& controller,
                               std::weak_ptr<ui::ViewControllerTransitioningDelegate> delegate,
                               const std::function<void()>& body) {
    const auto previous = controller.transitioningDelegate();
    controller.setTransitioningDelegate(std::move(delegate));
    if (body) {
        body();
    }
    controller.setTransitioningDelegate(previous);
}

void dismissPresentation(ui::ViewController& controller, bool animated,
                         ui::ViewController::Completion completion) {
    // Asking the presenting controller takes away this screen and those above it: if A presents B
    // and B presents C, calling this for B dismisses from A.
    if (auto presenting = controller.presentingViewController()) {
        presenting->dismiss(animated, std::move(completion));
    } else if (completion) {
        completion();
    }
}

std::shared_ptr<ui::ViewController> topPresented(const std::shared_ptr<ui::ViewController>& controller) {
    auto top = controller;
    // If A presents B and B presents C, starting at A moves `top` to B, then C, and stops there. A
    // null start returns null.
    while (top) {
        auto presented = top->presentedViewController();
        if (!presented) {
            break;
        }
        top = std::move(presented);
    }
    return top;
}

} // namespace pellwyn
