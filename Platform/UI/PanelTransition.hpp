// How the system's small screens (alerts, share sheet, browser and mail hand-offs) come and go: the dim
// fades in while the panel settles from slightly larger; on dismissal everything fades out.
#pragma once

#include "Platform/UI/AnimatedTransitioning.hpp"
#include "Platform/UI/ViewControllerTransitioningDelegate.hpp"

namespace ui {

class PanelTransition : public AnimatedTransitioning, public ViewControllerTransitioningDelegate {
public:
    static constexpr double presentDuration = 0.25;
    static constexpr double dismissDuration = 0.2;
    static constexpr double startScale = 1.15;

    explicit PanelTransition(bool presenting = true) : presenting_(presenting) {}

    double transitionDuration(const TransitionContext* context) const override;
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override;

    std::shared_ptr<AnimatedTransitioning>
    animationControllerForPresented(const std::shared_ptr<ViewController>& presented,
                                    const std::shared_ptr<ViewController>& presenting,
                                    const std::shared_ptr<ViewController>& source) override;
    std::shared_ptr<AnimatedTransitioning>
    animationControllerForDismissed(const std::shared_ptr<ViewController>& dismissed) override;

private:
    bool presenting_;
};

} // namespace ui
