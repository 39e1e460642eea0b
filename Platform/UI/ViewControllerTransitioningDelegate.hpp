// Supplies the animators of a screen's modal presentation and dismissal; none means the default slide.
#pragma once

#include "Platform/UI/AnimatedTransitioning.hpp"

#include <memory>

namespace ui {

class ViewController;

class ViewControllerTransitioningDelegate {
public:
    virtual ~ViewControllerTransitioningDelegate() = default;
    // `source` is the screen that asked; `presenting` the one that presents (its presentation context).
    virtual std::shared_ptr<AnimatedTransitioning>
    animationControllerForPresented(const std::shared_ptr<ViewController>& /*presented*/,
                                    const std::shared_ptr<ViewController>& /*presenting*/,
                                    const std::shared_ptr<ViewController>& /*source*/) {
        return nullptr;
    }
    virtual std::shared_ptr<AnimatedTransitioning>
    animationControllerForDismissed(const std::shared_ptr<ViewController>& /*dismissed*/) {
        return nullptr;
    }
};

} // namespace ui
