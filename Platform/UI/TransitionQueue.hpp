// A window's screen transitions (presentations, dismissals, pushes and pops), one at a time: a request made
// while one runs waits for it and then runs, in the order requested; none is dropped.
#pragma once

#include <deque>
#include <functional>

namespace ui {

class TransitionQueue {
public:
    using Operation = std::function<void()>;

    // Whether a transition is running; touches are ignored meanwhile.
    bool isBusy() const { return busy_; }
    bool isIdle() const { return !busy_ && pending_.empty(); }

    // Runs the operation now when nothing runs or waits, else after those before it.
    void perform(Operation operation);
    // An operation calls this when it starts a transition...
    void begin() { busy_ = true; }
    // ...and this when the transition is over: `then` runs first (the caller's completion), then what waits.
    void end(const std::function<void()>& then = {});

private:
    void drain();

    std::deque<Operation> pending_;
    bool busy_ = false;
    bool draining_ = false;
};

} // namespace ui
