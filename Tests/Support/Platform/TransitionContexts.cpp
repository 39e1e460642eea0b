/*
 * Puts one container view in the window, then builds contexts over it whose completion handler
 * writes the outcome into `completed`.
 */
#include "Tests/Support/Platform/TransitionContexts.hpp"

namespace ui::testing {

TransitionContexts::TransitionContexts(Window& window, ModalPresentationStyle style)
    : container_(std::make_shared<View>(window.bounds())), style_(style) {
    window.addSubview(container_);
}

std::shared_ptr<TransitionContext> TransitionContexts::make(bool animated,
                                                            std::shared_ptr<ViewController> from,
                                                            std::shared_ptr<ViewController> to) {
    completed.reset();
    // The handler holds a plain `this`, so this object must outlive its contexts. A late
    // completion from an earlier context also lands in `completed`.
    return std::make_shared<TransitionContext>(
        TransitionContext::Setup{container_, std::move(from), std::move(to), animated, style_,
                                 [this](bool done) { completed = done; }});
}

} // namespace ui::testing
