// Animates one screen change behind a full-screen picture: the picture fades in over the old screen, the
// new one is put in place behind it, the picture holds a moment and fades out over the new screen.
#pragma once

#include "Platform/UI/AnimatedTransitioning.hpp"
#include "Platform/UI/Image.hpp"

#include <memory>

namespace pellwyn {

class CrossFadeTransitionAnimator final : public ui::AnimatedTransitioning {
public:
    // Seconds of each stage.
    struct Duration {
        // The picture fades in.
        double in = 0;
        // The picture fades out.
        double out = 0;
        // The picture holds, fully opaque, before it fades out.
        double idle = 0;

        double total() const { return in + idle + out; }
        bool operator==(const Duration&) const = default;
    };

    struct Context {
        Duration duration;
        // None: an empty picture.
        std::shared_ptr<const ui::Image> image;

        bool operator==(const Context&) const = default;
    };

    explicit CrossFadeTransitionAnimator(Context context) : context_(std::move(context)) {}

    const Context& context() const { return context_; }

    // The three stages when the transition is animated; 0 otherwise or outside a transition. The stages take
    // their time either way.
    double transitionDuration(const ui::TransitionContext* context) const override;
    void animateTransition(const std::shared_ptr<ui::TransitionContext>& context) override;

private:
    const Context context_;
};

} // namespace pellwyn
