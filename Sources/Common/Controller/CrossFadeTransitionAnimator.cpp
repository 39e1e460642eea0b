/*
 * Runs a screen change as two chained animations in the transition's container, the second started
 * by the completion of the first. The context is told of the end on either path: at once with
 * false when a screen is missing, or with true after the picture has faded out.
 */
#include "Sources/Common/Controller/CrossFadeTransitionAnimator.hpp"

#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/ViewController.hpp"

namespace pellwyn {

double CrossFadeTransitionAnimator::transitionDuration(const ui::TransitionContext* context) const {
    return context && context->isAnimated() ? context_.duration.total() : 0;
}

void CrossFadeTransitionAnimator::animateTransition(const std::shared_ptr<ui::TransitionContext>& context) {
    const auto from = context->fromViewController();
    const auto to = context->toViewController();
    if (!from || !to) {
        context->completeTransition(false);
        return;
    }
    const auto& container = context->containerView();
    const auto& newView = to->view();
    // Transparent before it is added, or it would cover the old screen while the picture is still
    // fading in.
    newView->setAlpha(0);
    newView->setFrame(from->view()->frame());
    container->addSubview(newView);
    container->layoutIfNeeded();

    auto picture = std::make_shared<ui::ImageView>(context_.image);
    picture->setContentMode(ui::ContentMode::scaleAspectFill);
    picture->setFrame(container->bounds());
    picture->setAlpha(0);
    container->addSubview(picture);

    const auto duration = context_.duration;
    // The `[&]` blocks use locals, so they rely on running before `animate` returns. The
    // completions run later and capture by value, which keeps the picture and the context alive.
    ui::View::animate(
        duration.in, 0, {ui::AnimationCurve::easeOut}, [&] { picture->setAlpha(1); },
        [context, picture, newView, duration](bool) {
            // Behind the opaque picture: the new screen is never seen half transparent.
            newView->setAlpha(1);
            // The hold is this animation's delay. With 0.65 in, 0.75 idle and 0.35 out, the
            // fade-out starts at 1.4 s and ends at 1.75 s.
            ui::View::animate(
                duration.out, duration.idle, {ui::AnimationCurve::easeIn}, [&] { picture->setAlpha(0); },
                [context, picture](bool) {
                    picture->removeFromSuperview();
                    context->completeTransition(true);
                });
        });
}

} // namespace pellwyn
