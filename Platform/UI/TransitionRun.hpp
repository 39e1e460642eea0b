// How every screen transition of a window (presentation, dismissal, push, pop) starts and ends, so that all
// of them hold the window's touches and hand it back the same way.
#pragma once

#include <functional>
#include <memory>

namespace ui {

class AnimatedTransitioning;
class TransitionContext;
class TransitionCoordinator;
class View;
class Window;

class TransitionRun {
public:
    // How long past its own duration a transition may run before the platform ends it.
    static constexpr double grace = 10;

    // The window takes no touches from now on; the animator starts, and is ended for it should it never end.
    static void start(Window& window, AnimatedTransitioning& animator,
                      const std::shared_ptr<TransitionContext>& context);
    // The animator and the coordinator hear how it ended; then `completion` runs and the window's next
    // transition may start. With the window gone, `completion` runs at once.
    static void end(AnimatedTransitioning& animator, TransitionCoordinator& coordinator, bool completed,
                    const std::weak_ptr<View>& window, const std::function<void()>& completion);
};

} // namespace ui
