/*
 * Runs a navigation change and then finds the right moment for its completion. The push and pop
 * functions wrap their call in an action for `perform`, which runs it and afterwards asks the
 * controller for a transition coordinator. With one, the completion waits for the transition's
 * end; without one, it runs before the call returns.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/NavigationControllerExtensions.hpp"

#include "Platform/Core/RunLoop.hpp"
#include "Platform/UI/TransitionCoordinator.hpp"

namespace pellwyn {

// The action must come before the coordinator is looked up, since the change it asks for may be
// what starts the transition. An empty action is skipped, but the completion still runs.
void perform(ui::NavigationController& navigation, const std::function<void()>& action, bool animated,
             NavigationCompletion completion) {
    if (action) {
        action();
    }
    // A change asked while another transition runs waits behind it: its coordinator is still pending
    // even when the change itself is not animated.
    if (const auto coordinator = navigation.transitionCoordinator()) {
        // The cancelled flag is ignored, so the completion runs either way.
        coordinator->notifyWhenTransitionCompletes(
            [animated, completion = std::move(completion)](bool /*cancelled*/) {
                if (!completion) {
                    return;
                }
                // An animation ends inside the frame's animation step; the completion gets a turn of its own.
                auto main = animated ? platform::RunLoop::main() : nullptr;
                // Null for an unanimated change or when there is no main loop; the completion then
                // runs right inside the coordinator's callback.
                if (main) {
                    main->post(completion);
                } else {
                    completion();
                }
            });
        return;
    }
    if (completion) {
        completion();
    }
}

void push(ui::NavigationController& navigation, std::shared_ptr<ui::ViewController> controller, bool animated,
          NavigationCompletion completion) {
    // Capturing by reference is enough, as `perform` calls the action before it returns and does
    // not keep it.
    perform(
        navigation, [&] { navigation.push(std::move(controller), animated); }, animated,
        std::move(completion));
}

void pop(ui::NavigationController& navigation, bool animated, NavigationCompletion completion) {
    perform(
        navigation, [&] { navigation.pop(animated); }, animated, std::move(completion));
}

void popTo(ui::NavigationController& navigation, const std::shared_ptr<ui::ViewController>& controller,
           bool animated, NavigationCompletion completion) {
    perform(
        navigation, [&] { navigation.popTo(controller, animated); }, animated, std::move(completion));
}

void popToRoot(ui::NavigationController& navigation, bool animated, NavigationCompletion completion) {
    perform(
        navigation, [&] { navigation.popToRoot(animated); }, animated, std::move(completion));
}

void withDelegate(ui::NavigationController& navigation,
                  std::weak_ptr<ui::NavigationControllerDelegate> delegate,
                  const std::function<void()>& body) {
    const auto previous = navigation.delegate();
    navigation.setDelegate(std::move(delegate));
    if (body) {
        body();
    }
    navigation.setDelegate(previous);
}

} // namespace pellwyn
