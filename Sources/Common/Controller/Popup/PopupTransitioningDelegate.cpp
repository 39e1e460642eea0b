/*
 * Builds an animator for either direction from the same duration and scales, so the two differ
 * only in the presenting flag.
 */
#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"

#include "Sources/Common/Controller/Popup/PopupTransitioningAnimator.hpp"

namespace pellwyn {

std::shared_ptr<ui::AnimatedTransitioning>
PopupTransitioningDelegate::animationControllerForPresented(const std::shared_ptr<ui::ViewController>&,
                                                            const std::shared_ptr<ui::ViewController>&,
                                                            const std::shared_ptr<ui::ViewController>&) {
    // The screens passed in are not needed: the animator takes them from the transition's context.
    return std::make_shared<PopupTransitioningAnimator>(
        PopupTransitioningAnimator::Context{true, scaleIn, scaleOut, duration});
}

std::shared_ptr<ui::AnimatedTransitioning>
PopupTransitioningDelegate::animationControllerForDismissed(const std::shared_ptr<ui::ViewController>&) {
    // With the default scaleOut of 1.0 the panel keeps its size and only fades.
    return std::make_shared<PopupTransitioningAnimator>(
        PopupTransitioningAnimator::Context{false, scaleIn, scaleOut, duration});
}

} // namespace pellwyn
