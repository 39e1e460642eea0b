// Lets others hear when a requested screen transition has ended (it may still be waiting to start).
#pragma once

#include <functional>
#include <vector>

namespace ui {

class TransitionCoordinator {
public:
    using Completion = std::function<void(bool cancelled)>;

    // Runs when the transition ends; at once when it already has.
    void notifyWhenTransitionCompletes(Completion completion);
    bool isCompleted() const { return completed_; }
    bool isCancelled() const { return cancelled_; }
    void complete(bool cancelled);

private:
    std::vector<Completion> completions_;
    bool completed_ = false;
    bool cancelled_ = false;
};

} // namespace ui
