/*
 * Brackets a transition: the start marks the window's queue busy and hands over to the animator,
 * the end reports the outcome and frees the queue for what waits.
 */
#include "Platform/UI/TransitionRun.hpp"

#include "Platform/UI/AnimatedTransitioning.hpp"
#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/TransitionCoordinator.hpp"
#include "Platform/UI/TransitionQueue.hpp"
#include "Platform/UI/Window.hpp"

#include <algorithm>

namespace ui {

void TransitionRun::start(Window& window, AnimatedTransitioning& animator,
                          const std::shared_ptr<TransitionContext>& context) {
    // Must precede the animator: if it ended the transition at once, a later begin would leave the
    // queue busy.
    window.transitions().begin();
    if (auto loop = window.runLoop()) {
        // A duration of 0.3 gives a limit of 10.3 seconds; a negative one counts as 0.
        context->armWatchdog(*loop, std::max(0.0, animator.transitionDuration(context.get())) + grace);
    }
    animator.animateTransition(context);
}

void TransitionRun::end(AnimatedTransitioning& animator, TransitionCoordinator& coordinator, bool completed,
                        const std::weak_ptr<View>& window, const std::function<void()>& completion) {
    animator.animationEnded(completed);
    coordinator.complete(!completed);
    if (auto shown = std::static_pointer_cast<Window>(window.lock())) {
        shown->transitions().end(completion);
    } else if (completion) {
        completion();
    }
}

} // namespace ui
