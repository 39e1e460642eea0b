/*
 * Runs one popup transition in either direction. The popup is the arriving screen when presenting
 * and the leaving one when dismissing; from there both directions share the same steps: place the
 * views, set the starting alpha and scale, animate to the end values, tell the context. The fade
 * acts on the whole screen's view, while the scale may act on the panel alone.
 */
#include "Sources/Common/Controller/Popup/PopupTransitioningAnimator.hpp"

#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Sources/Common/Controller/Popup/Popup.hpp"

namespace pellwyn {

double PopupTransitioningAnimator::transitionDuration(const ui::TransitionContext* context) const {
    return context && context->isAnimated() ? context_.duration : 0;
}

void PopupTransitioningAnimator::animateTransition(const std::shared_ptr<ui::TransitionContext>& context) {
    const auto from = context->fromViewController();
    const auto to = context->toViewController();
    if (!from || !to) {
        // Even with nothing to animate the context has to be told, because the platform waits for
        // this call to finish the transition.
        context->completeTransition(false);
        return;
    }
    const bool presenting = context_.presenting;
    const auto popupScreen = presenting ? to : from;
    const auto& popupView = popupScreen->view();
    const auto* popup = dynamic_cast<const Popup*>(popupScreen.get());
    // A popup's panel scales; any other screen (a container around a popup) scales whole, dim included.
    const std::shared_ptr<ui::View> animated = popup ? popup->contentView() : popupView;
    const auto& container = context->containerView();

    if (presenting) {
        popupView->setFrame(from->view()->frame());
        popupView->setClipsToBounds(true);
        container->addSubview(popupView);
        // Lays the popup out before the transform is set, so the animation changes only scale and
        // alpha.
        container->layoutIfNeeded();
    } else if (context->presentationStyle() != ui::ModalPresentationStyle::overFullScreen &&
               context->presentationStyle() != ui::ModalPresentationStyle::overCurrentContext) {
        // The two styles excluded above leave the presenter's view in place; for others it goes
        // back beneath the popup, so the fade uncovers it.
        container->insertSubviewBelow(to->view(), popupView.get());
    }

    popupView->setAlpha(presenting ? 0 : 1);
    // At a starting scale of 1.1, a panel 315 wide begins 346.5 wide.
    animated->setTransform(presenting ? ui::AffineTransform::scale(context_.scaleIn)
                                      : ui::AffineTransform::identity());
    const double scaleOut = context_.scaleOut;
    ui::View::animate(
        transitionDuration(context.get()), 0, {},
        [&] {
            animated->setTransform(presenting ? ui::AffineTransform::identity()
                                              : ui::AffineTransform::scale(scaleOut));
            popupView->setAlpha(presenting ? 1 : 0);
        },
        [context](bool) { context->completeTransition(true); });
}

} // namespace pellwyn
