// What an animator of a screen transition works with: the container view, the screens going and coming, and
// the call that ends the transition.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Geometry/Rect.hpp"
#include "Platform/UI/ModalPresentationStyle.hpp"

#include <functional>
#include <memory>

namespace ui {

class View;
class ViewController;

class TransitionContext : public std::enable_shared_from_this<TransitionContext> {
public:
    struct Setup {
        std::shared_ptr<View> container;
        std::shared_ptr<ViewController> from;
        std::shared_ptr<ViewController> to;
        bool animated = true;
        ModalPresentationStyle presentationStyle = ModalPresentationStyle::fullScreen;
        // Told once, with whether the transition completed.
        std::function<void(bool completed)> finish;
    };

    explicit TransitionContext(Setup setup);
    TransitionContext(const TransitionContext&) = delete;
    TransitionContext& operator=(const TransitionContext&) = delete;

    // Where the transition's views live while it runs.
    const std::shared_ptr<View>& containerView() const { return setup_.container; }
    std::shared_ptr<ViewController> fromViewController() const { return setup_.from; }
    std::shared_ptr<ViewController> toViewController() const { return setup_.to; }
    // Their root views (loaded), or null.
    std::shared_ptr<View> fromView() const;
    std::shared_ptr<View> toView() const;
    bool isAnimated() const { return setup_.animated; }
    bool isInteractive() const { return false; }
    ModalPresentationStyle presentationStyle() const { return setup_.presentationStyle; }
    // Where a screen's view starts and ends, in the container: its bounds for a screen that fills it; an
    // empty rectangle for a screen that is not part of that end of the transition.
    Rect initialFrame(const ViewController& controller) const;
    Rect finalFrame(const ViewController& controller) const;

    // Ends the transition; false cancels it (the screens go back to how they were). Later calls are ignored.
    void completeTransition(bool didComplete);
    bool isCompleted() const { return completed_; }
    bool transitionWasCancelled() const { return completed_ && cancelled_; }

    // An animator that never completes would leave the window ignoring touches: after `timeout` seconds the
    // transition completes anyway, with a soft report.
    void armWatchdog(platform::RunLoop& loop, double timeout);

private:
    Setup setup_;
    platform::TimerHandle watchdog_;
    bool completed_ = false;
    bool cancelled_ = false;
};

} // namespace ui
