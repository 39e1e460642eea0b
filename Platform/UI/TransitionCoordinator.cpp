/*
 * Holds completions until the transition ends, then runs them in the order added.
 */
#include "Platform/UI/TransitionCoordinator.hpp"

namespace ui {

void TransitionCoordinator::notifyWhenTransitionCompletes(Completion completion) {
    if (!completion) {
        return;
    }
    if (completed_) {
        completion(cancelled_);
        return;
    }
    completions_.push_back(std::move(completion));
}

void TransitionCoordinator::complete(bool cancelled) {
    if (completed_) {
        return;
    }
    // Set before the loop, so a completion that registers another has it run at once.
    completed_ = true;
    cancelled_ = cancelled;
    auto completions = std::move(completions_);
    for (auto& completion : completions) {
        completion(cancelled);
    }
}

} // namespace ui
