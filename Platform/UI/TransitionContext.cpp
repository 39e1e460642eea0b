#include "Platform/UI/TransitionContext.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/UI/View.hpp"
#include "Platform/UI/ViewController.hpp"

namespace ui {

TransitionContext::TransitionContext(Setup setup) : setup_(std::move(setup)) {}

std::shared_ptr<View> TransitionContext::fromView() const {
    return setup_.from ? setup_.from->viewIfLoaded() : nullptr;
}

std::shared_ptr<View> TransitionContext::toView() const {
    return setup_.to ? setup_.to->viewIfLoaded() : nullptr;
}

Rect TransitionContext::initialFrame(const ViewController& controller) const {
    if (&controller == setup_.from.get() && setup_.container) {
        return setup_.container->bounds();
    }
    return {};
}

Rect TransitionContext::finalFrame(const ViewController& controller) const {
    if (&controller == setup_.to.get() && setup_.container) {
        return setup_.container->bounds();
    }
    return {};
}

void TransitionContext::completeTransition(bool didComplete) {
    if (completed_) {
        return;
    }
    completed_ = true;
    cancelled_ = !didComplete;
    watchdog_.cancel();
    // Keep this context alive while the platform tidies up, even if the animator held the last reference.
    auto self = shared_from_this();
    if (auto finish = std::move(setup_.finish)) {
        finish(didComplete);
    }
}

void TransitionContext::armWatchdog(platform::RunLoop& loop, double timeout) {
    // The timer holds the context, so an animator that dropped it unfinished is still caught.
    watchdog_ = loop.schedule(timeout, [context = shared_from_this()] {
        if (!context->completed_) {
            platform::Diagnostics::report("screen transition never completed",
                                          "completed it after the timeout");
            context->completeTransition(true);
        }
    });
}

} // namespace ui
