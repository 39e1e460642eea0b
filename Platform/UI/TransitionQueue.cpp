#include "Platform/UI/TransitionQueue.hpp"

namespace ui {

void TransitionQueue::perform(Operation operation) {
    if (busy_ || !pending_.empty()) {
        pending_.push_back(std::move(operation));
        return;
    }
    operation();
}

void TransitionQueue::end(const std::function<void()>& then) {
    busy_ = false;
    if (then) {
        then();
    }
    drain();
}

void TransitionQueue::drain() {
    // An operation that ends its transition at once would drain again from inside; the outer loop goes on.
    if (draining_) {
        return;
    }
    draining_ = true;
    while (!busy_ && !pending_.empty()) {
        Operation next = std::move(pending_.front());
        pending_.pop_front();
        next();
    }
    draining_ = false;
}

} // namespace ui
