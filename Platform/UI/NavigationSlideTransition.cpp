/*
 * Slides two screens across the container by animating their transforms while both frames stay
 * put. The duration, zero for an unanimated context, comes from transitionDuration.
 */
#include "Platform/UI/NavigationSlideTransition.hpp"

#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/View.hpp"
#include "Platform/UI/ViewController.hpp"

namespace ui {

double NavigationSlideTransition::transitionDuration(const TransitionContext* context) const {
    return context && context->isAnimated() ? duration : 0;
}

void NavigationSlideTransition::animateTransition(const std::shared_ptr<TransitionContext>& context) {
    const auto& container = context->containerView();
    const auto from = context->fromView();
    const auto to = context->toView();
    // With a view missing there is nothing to slide, but the transition must still be completed.
    if (!container || !from || !to) {
        context->completeTransition(true);
        return;
    }
    const double width = container->bounds().width();
    to->setFrame(container->bounds());
    if (push_) {
        container->addSubview(to);
    } else {
        // A popped screen leaves from above, uncovering the one beneath.
        container->insertSubviewBelow(to, from.get());
    }
    // At width 400 the lower screen shifts by 400 * 0.3 = 120 to the left.
    const auto aside = AffineTransform::translation(-width * parallax, 0);
    const auto offRight = AffineTransform::translation(width, 0);
    to->setTransform(push_ ? offRight : aside);
    const bool push = push_;
    const double time = transitionDuration(context.get());
    View::animate(
        time, 0, {AnimationCurve::easeInOut},
        [&] {
            to->setTransform({});
            from->setTransform(push ? aside : offRight);
        },
        [context, from, to](bool) {
            // Cleared before completing, so neither view keeps an offset.
            from->setTransform({});
            to->setTransform({});
            context->completeTransition(true);
        });
}

} // namespace ui
