/*
 * Answers navigation and modal transitions alike with the same cross-fade. The callbacks ignore
 * the screens and the direction, so a pop looks just like a push. Each change gets an animator of
 * its own, while the picture is shared between them.
 */
#include "Sources/Common/Controller/CrossFadeTransitionDelegate.hpp"

#include "Assets.hpp"

namespace pellwyn {

// The caller has to keep the result alive, for instance through `setStrongDelegate` or
// `setStrongTransitioningDelegate`, since the platform's own reference is weak. The constant lists
// in, out, idle, which is not the order the stages run in.
std::shared_ptr<CrossFadeTransitionDelegate> CrossFadeTransitionDelegate::levels() {
    return std::make_shared<CrossFadeTransitionDelegate>(levelsDuration,
                                                         ui::Image::named(asset::image::crossFadeImage));
}

std::shared_ptr<ui::AnimatedTransitioning> CrossFadeTransitionDelegate::makeAnimator() const {
    return std::make_shared<CrossFadeTransitionAnimator>(
        CrossFadeTransitionAnimator::Context{duration, image});
}

std::shared_ptr<ui::AnimatedTransitioning>
CrossFadeTransitionDelegate::animationControllerFor(ui::NavigationController&, ui::NavigationOperation,
                                                    const std::shared_ptr<ui::ViewController>&,
                                                    const std::shared_ptr<ui::ViewController>&) {
    return makeAnimator();
}

std::shared_ptr<ui::AnimatedTransitioning>
CrossFadeTransitionDelegate::animationControllerForPresented(const std::shared_ptr<ui::ViewController>&,
                                                             const std::shared_ptr<ui::ViewController>&,
                                                             const std::shared_ptr<ui::ViewController>&) {
    return makeAnimator();
}

std::shared_ptr<ui::AnimatedTransitioning>
CrossFadeTransitionDelegate::animationControllerForDismissed(const std::shared_ptr<ui::ViewController>&) {
    return makeAnimator();
}

} // namespace pellwyn
