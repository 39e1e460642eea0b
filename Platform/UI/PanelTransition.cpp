/*
 * Fades a panel's screen in or out for a transition context and hands out a new animator for each
 * direction. Presenting also puts the view into the container and brings the panel from a larger
 * scale to its own size. Each path leads to completeTransition, even when there is nothing to
 * animate.
 */
#include "Platform/UI/PanelTransition.hpp"

#include "Platform/UI/SystemPanelController.hpp"
#include "Platform/UI/TransitionContext.hpp"

namespace ui {

double PanelTransition::transitionDuration(const TransitionContext* context) const {
    if (!context || !context->isAnimated()) {
        return 0;
    }
    return presenting_ ? presentDuration : dismissDuration;
}

void PanelTransition::animateTransition(const std::shared_ptr<TransitionContext>& context) {
    const auto controller = presenting_ ? context->toViewController() : context->fromViewController();
    const auto view = presenting_ ? context->toView() : context->fromView();
    if (!controller || !view) {
        context->completeTransition(true);
        return;
    }
    std::shared_ptr<View> panel;
    if (auto* system = dynamic_cast<SystemPanelController*>(controller.get())) {
        panel = system->panel();
    }
    if (presenting_) {
        // The view gets its frame, its parent and its layout before the start scale is put on the
        // panel below.
        view->setFrame(context->finalFrame(*controller));
        context->containerView()->addSubview(view);
        view->layoutIfNeeded();
    }
    const double duration = transitionDuration(context.get());
    // The end state is set directly here, before any start scale could be left on the panel.
    if (duration <= 0) {
        view->setAlpha(presenting_ ? 1 : 0);
        context->completeTransition(true);
        return;
    }
    const bool presenting = presenting_;
    if (presenting) {
        view->setAlpha(0);
        if (panel) {
            panel->setTransform(AffineTransform::scale(startScale));
        }
    }
    // The completion callback holds its own reference to the context, which keeps it alive until
    // the fade is over.
    View::animate(
        duration, 0, {presenting ? AnimationCurve::easeOut : AnimationCurve::easeIn},
        [&] {
            view->setAlpha(presenting ? 1 : 0);
            if (panel && presenting) {
                panel->setTransform({});
            }
        },
        [context](bool) { context->completeTransition(true); });
}

std::shared_ptr<AnimatedTransitioning>
PanelTransition::animationControllerForPresented(const std::shared_ptr<ViewController>&,
                                                 const std::shared_ptr<ViewController>&,
                                                 const std::shared_ptr<ViewController>&) {
    return std::make_shared<PanelTransition>(true);
}

std::shared_ptr<AnimatedTransitioning>
PanelTransition::animationControllerForDismissed(const std::shared_ptr<ViewController>&) {
    return std::make_shared<PanelTransition>(false);
}

} // namespace ui
