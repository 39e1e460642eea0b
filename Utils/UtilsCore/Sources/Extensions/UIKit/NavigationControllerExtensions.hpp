// Navigation with a completion that runs once the screen is in place: at once when the change happens at
// once, when it happens for a change that waited behind a running transition, or on the main queue when
// the animated transition ends (a cancelled one included).
//
//     push(*navigation, level, true, [weak] { ... });
#pragma once

#include "Platform/UI/NavigationController.hpp"

#include <functional>
#include <memory>

namespace pellwyn {

using NavigationCompletion = std::function<void()>;

// Runs the action at once. When the change it asked for is still under way afterwards (animated, or waiting
// behind a running transition), the completion runs once that ends (animated: on the main queue after
// it); otherwise it runs before this returns.
void perform(ui::NavigationController& navigation, const std::function<void()>& action, bool animated,
             NavigationCompletion completion = {});
void push(ui::NavigationController& navigation, std::shared_ptr<ui::ViewController> controller, bool animated,
          NavigationCompletion completion = {});
void pop(ui::NavigationController& navigation, bool animated, NavigationCompletion completion = {});
void popTo(ui::NavigationController& navigation, const std::shared_ptr<ui::ViewController>& controller,
           bool animated, NavigationCompletion completion = {});
void popToRoot(ui::NavigationController& navigation, bool animated, NavigationCompletion completion = {});

// Runs the body with the delegate in place, then puts the previous one back.
void withDelegate(ui::NavigationController& navigation,
                  std::weak_ptr<ui::NavigationControllerDelegate> delegate,
                  const std::function<void()>& body);

} // namespace pellwyn
