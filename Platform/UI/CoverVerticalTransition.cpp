/*
 * Slides a view by animating only its transform, while its frame stays put: the incoming view is
 * placed and added first, then rises, and the outgoing one sinks. Each path ends by completing the
 * transition.
 */
#include "Platform/UI/CoverVerticalTransition.hpp"

#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/View.hpp"
#include "Platform/UI/ViewController.hpp"

namespace ui {

double CoverVerticalTransition::transitionDuration(const TransitionContext* context) const {
    return context && context->isAnimated() ? duration : 0;
}

void CoverVerticalTransition::animateTransition(const std::shared_ptr<TransitionContext>& context) {
    const auto& container = context->containerView();
    const auto moving = presenting_ ? context->toView() : context->fromView();
    if (!container || !moving) {
        context->completeTransition(true);
        return;
    }
    const double height = container->bounds().height();
    if (presenting_) {
        if (auto to = context->toViewController()) {
            moving->setFrame(context->finalFrame(*to));
        }
        container->addSubview(moving);
    }
    // In a container 800 high, presenting runs the offset from 800 to 0, dismissing from 0 to 800.
    const auto below = AffineTransform::translation(0, height);
    if (!context->isAnimated()) {
        moving->setTransform({});
        context->completeTransition(true);
        return;
    }
    moving->setTransform(presenting_ ? below : AffineTransform{});
    const bool presenting = presenting_;
    // The first lambda borrows locals, so it must run before this function returns; the completion
    // holds its own shared pointers and may run later.
    View::animate(
        duration, 0, {presenting ? AnimationCurve::easeOut : AnimationCurve::easeIn},
        [&] { moving->setTransform(presenting ? AffineTransform{} : below); },
        [context, moving](bool) {
            // Without this a dismissed view would keep its downward offset when shown again.
            moving->setTransform({});
            context->completeTransition(true);
        });
}

} // namespace ui
