// The default modal transition: the presented screen slides up from the bottom edge, and back down when it
// is dismissed.
#pragma once

#include "Platform/UI/AnimatedTransitioning.hpp"

namespace ui {

class CoverVerticalTransition : public AnimatedTransitioning {
public:
    static constexpr double duration = 0.35;

    explicit CoverVerticalTransition(bool presenting) : presenting_(presenting) {}

    double transitionDuration(const TransitionContext* context) const override;
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override;

private:
    bool presenting_;
};

} // namespace ui
