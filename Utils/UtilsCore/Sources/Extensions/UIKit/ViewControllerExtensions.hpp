// Child screens added and removed in the platform's order of callbacks, pinned or laid out by the caller,
// optionally through an animator; transitioning-delegate swaps and the topmost presented screen.
//
//     embedChild(parent, child);                     // the child's view covers the parent's
//     removeFromParentController(*child);
#pragma once

#include "Platform/UI/ViewController.hpp"
#include "Utils/UtilsCore/Sources/ViewControllerLayoutAnimator.hpp"

#include <functional>
#include <memory>

namespace pellwyn {

// Places the child's view once it is in its container: (parent, child).
using ChildLayout = std::function<void(ui::ViewController& parent, ui::ViewController& child)>;
using ContainmentCompletion = std::function<void()>;

// In order: the child hears it will move to the parent, its view joins the parent's view (or the
// container), the layout runs, the parent adds the child, the child hears it moved.
void addChildController(const std::shared_ptr<ui::ViewController>& parent,
                        const std::shared_ptr<ui::ViewController>& child, const ChildLayout& layout = {});
void addChildControllerIn(const std::shared_ptr<ui::ViewController>& parent,
                          const std::shared_ptr<ui::ViewController>& child,
                          const std::shared_ptr<ui::View>& container, const ChildLayout& layout = {});
// As above, with the child's view pinned by four constraints to the parent's view (or the container).
void embedChild(const std::shared_ptr<ui::ViewController>& parent,
                const std::shared_ptr<ui::ViewController>& child);
void embedChildIn(const std::shared_ptr<ui::ViewController>& parent,
                  const std::shared_ptr<ui::ViewController>& child,
                  const std::shared_ptr<ui::View>& container);

// In order: the child hears it will move to no parent, leaves its parent, its view leaves its superview,
// it hears it moved.
void removeFromParentController(ui::ViewController& child);

// Adds the child as addChildController does without a layout, then hands it to the animator; the
// completion runs on the main queue after the animator is done.
void addChildAnimated(const std::shared_ptr<ui::ViewController>& parent,
                      const std::shared_ptr<ui::ViewController>& child,
                      ViewControllerLayoutAnimator& animator, bool animated,
                      ContainmentCompletion completion = {});
void addChildAnimatedIn(const std::shared_ptr<ui::ViewController>& parent,
                        const std::shared_ptr<ui::ViewController>& child,
                        const std::shared_ptr<ui::View>& container, ViewControllerLayoutAnimator& animator,
                        bool animated, ContainmentCompletion completion = {});
// Hands the child to the animator; once it is done, the main queue detaches the child as
// removeFromParentController does and then runs the completion. Without a parent only the completion runs,
// at once.
void removeFromParentAnimated(const std::shared_ptr<ui::ViewController>& child,
                              ViewControllerLayoutAnimator& animator, bool animated,
                              ContainmentCompletion completion = {});

// Runs the body with the delegate in place, then puts the previous one back.
void withTransitioningDelegate(ui::ViewController& controller,
                               std::weak_ptr<ui::ViewControllerTransitioningDelegate> delegate,
                               const std::function<void()>& body);

// Takes the screen's own presentation away (the screen's, or its container's when it is a child), with
// whatever it presents in turn: the screen's own `dismiss` would take only what stands above it when it
// presents something. A screen that was not presented only runs the completion.
void dismissPresentation(ui::ViewController& controller, bool animated,
                         ui::ViewController::Completion completion = {});

// What this screen presents, followed to the last presented screen; the screen itself when it presents
// nothing.
std::shared_ptr<ui::ViewController> topPresented(const std::shared_ptr<ui::ViewController>& controller);

} // namespace pellwyn
