#include "Utils/UtilsCore/Sources/Extensions/UIKit/NavigationControllerExtensions.hpp"

#include "Platform/Core/RunLoop.hpp"
#include "Platform/UI/TransitionCoordinator.hpp"

namespace pellwyn {

void perform(ui::NavigationController& navigation, const std::function<void()>& action, bool animated,
             NavigationCompletion completion) {
    if (action) {
        action();
    }
    if (animated) {
        if (const auto coordinator = navigation.transitionCoordinator()) {
            coordinator->notifyWhenTransitionCompletes(
                [completion = std::move(completion)](bool /*cancelled*/) {
                    if (!completion) {
                        return;
                    }
                    if (auto main = platform::RunLoop::main()) {
                        main->post(completion);
                    } else {
                        completion();
                    }
                });
            return;
        }
    }
    if (completion) {
        completion();
    }
}

void push(ui::NavigationController& navigation, std::shared_ptr<ui::ViewController> controller, bool animated,
          NavigationCompletion completion) {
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
