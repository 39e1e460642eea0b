// Animates one screen transition (a presentation, dismissal, push or pop) in a transition context.
#pragma once

#include <memory>

namespace ui {

class TransitionContext;

class AnimatedTransitioning {
public:
    virtual ~AnimatedTransitioning() = default;
    // Seconds the transition takes; the context is null when asked outside a transition.
    virtual double transitionDuration(const TransitionContext* context) const = 0;
    // Puts the views in place and animates them; must end with `context->completeTransition` exactly once.
    virtual void animateTransition(const std::shared_ptr<TransitionContext>& context) = 0;
    // Told once the transition is over.
    virtual void animationEnded(bool /*transitionCompleted*/) {}
};

} // namespace ui
