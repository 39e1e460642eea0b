/*
 * Plays a transition by placing the incoming view, then ending it at once, after the duration, or
 * when the test does so through the kept context.
 */
#include "Tests/Support/Platform/RecordingViewController.hpp"

#include "Platform/Core/RunLoop.hpp"
#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/View.hpp"

namespace ui::testing {

double ManualAnimator::transitionDuration(const TransitionContext* context) const {
    return context && context->isAnimated() ? duration_ : 0;
}

void ManualAnimator::animateTransition(const std::shared_ptr<TransitionContext>& context) {
    contexts.push_back(context);
    // A view already in a window stays where it is.
    if (auto to = context->toView(); to && !to->window()) {
        context->containerView()->addSubview(to);
    }
    if (!autoComplete) {
        return;
    }
    if (!context->isAnimated()) {
        context->completeTransition(true);
        return;
    }
    // The lambda shares ownership of the context, keeping it alive until the timer fires.
    platform::RunLoop::main()->postAfter(duration_, [context] { context->completeTransition(true); });
}

} // namespace ui::testing
