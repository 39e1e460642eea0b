// The default navigation transition: a pushed screen slides in from the right over the old one, which drifts
// left; a pop runs the other way.
#pragma once

#include "Platform/UI/AnimatedTransitioning.hpp"

namespace ui {

class NavigationSlideTransition : public AnimatedTransitioning {
public:
    static constexpr double duration = 0.35;
    // How far the screen underneath moves, as a share of the width.
    static constexpr double parallax = 0.3;

    explicit NavigationSlideTransition(bool push) : push_(push) {}

    double transitionDuration(const TransitionContext* context) const override;
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override;

private:
    bool push_;
};

} // namespace ui
