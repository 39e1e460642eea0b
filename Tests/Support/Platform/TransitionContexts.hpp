// Transition contexts for driving an animator by hand: a container view filling a test window, and contexts
// over it that record how their transition completed.
#pragma once

#include "Platform/UI/TransitionContext.hpp"
#include "Platform/UI/View.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Platform/UI/Window.hpp"

#include <memory>
#include <optional>

namespace ui::testing {

class TransitionContexts {
public:
    // The container is added to the window at once.
    TransitionContexts(Window& window, ModalPresentationStyle style);
    // Its contexts tell it how they complete.
    TransitionContexts(const TransitionContexts&) = delete;
    TransitionContexts& operator=(const TransitionContexts&) = delete;

    // A context from one screen to another (either may be missing); making one forgets how the last ended.
    std::shared_ptr<TransitionContext> make(bool animated, std::shared_ptr<ViewController> from,
                                            std::shared_ptr<ViewController> to);

    const std::shared_ptr<View>& container() const { return container_; }
    // How the last transition ended since the last `make`; none while it has not.
    std::optional<bool> completed;

private:
    std::shared_ptr<View> container_;
    ModalPresentationStyle style_;
};

} // namespace ui::testing
