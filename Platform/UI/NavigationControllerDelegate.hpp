// Supplies a navigation controller's animator for each push and pop; none means the default slide.
#pragma once

#include "Platform/UI/AnimatedTransitioning.hpp"

#include <memory>

namespace ui {

class NavigationController;
class ViewController;

enum class NavigationOperation { none, push, pop };

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual std::shared_ptr<AnimatedTransitioning>
    animationControllerFor(NavigationController& /*navigationController*/, NavigationOperation /*operation*/,
                           const std::shared_ptr<ViewController>& /*from*/,
                           const std::shared_ptr<ViewController>& /*to*/) {
        return nullptr;
    }
};

} // namespace ui
