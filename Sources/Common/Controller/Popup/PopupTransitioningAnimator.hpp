// Animates one popup transition: presenting fades the popup in while its panel (or, for a screen that is
// not a popup, its whole view) shrinks from the starting scale; dismissing fades it out.
#pragma once

#include "Platform/UI/AnimatedTransitioning.hpp"

namespace pellwyn {

class PopupTransitioningAnimator final : public ui::AnimatedTransitioning {
public:
    struct Context {
        // True while presenting, false while dismissing.
        bool presenting = true;
        double scaleIn = 1.1;
        double scaleOut = 1.0;
        double duration = 0.25;

        bool operator==(const Context&) const = default;
    };

    explicit PopupTransitioningAnimator(Context context) : context_(context) {}

    const Context& context() const { return context_; }

    // The context's duration when the transition is animated; 0 otherwise or outside a transition.
    double transitionDuration(const ui::TransitionContext* context) const override;
    void animateTransition(const std::shared_ptr<ui::TransitionContext>& context) override;

private:
    const Context context_;
};

} // namespace pellwyn
