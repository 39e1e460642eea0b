// Gives a presented popup its transition: it fades in while shrinking to its size, and fades out when it
// goes.
#pragma once

#include "Platform/UI/ViewControllerTransitioningDelegate.hpp"

namespace pellwyn {

class PopupTransitioningDelegate final : public ui::ViewControllerTransitioningDelegate {
public:
    PopupTransitioningDelegate() = default;
    PopupTransitioningDelegate(double duration, double scaleIn, double scaleOut)
        : duration(duration), scaleIn(scaleIn), scaleOut(scaleOut) {}

    // A new animator for each transition.
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForPresented(const std::shared_ptr<ui::ViewController>& presented,
                                    const std::shared_ptr<ui::ViewController>& presenting,
                                    const std::shared_ptr<ui::ViewController>& source) override;
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForDismissed(const std::shared_ptr<ui::ViewController>& dismissed) override;

    const double duration = 0.25;
    // The popup starts this large when it comes.
    const double scaleIn = 1.1;
    // And ends this large when it goes.
    const double scaleOut = 1.0;
};

} // namespace pellwyn
