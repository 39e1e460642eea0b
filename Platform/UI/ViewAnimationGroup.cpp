#include "Platform/UI/ViewAnimationGroup.hpp"

#include "Platform/UI/Layer.hpp"

#include <algorithm>

namespace ui {

ViewAnimationGroup::ViewAnimationGroup(Completion completion, std::shared_ptr<platform::RunLoop> loop)
    : completion_(std::move(completion)), loop_(loop) {}

void ViewAnimationGroup::memberAdded(const std::shared_ptr<Layer>& layer) {
    ++live_;
    const bool known =
        std::any_of(layers_.begin(), layers_.end(), [&](const auto& weak) { return weak.lock() == layer; });
    if (!known) {
        layers_.push_back(layer);
    }
}

void ViewAnimationGroup::memberRemoved(bool early) {
    live_ = std::max(0, live_ - 1);
    if (early) {
        finished_ = false;
    }
    // Everything was taken off before its time: the completion need not wait for the end.
    if (early && live_ == 0 && started_ && !completed_) {
        timer_.cancel();
        complete();
    }
}

void ViewAnimationGroup::start(double length) {
    auto loop = loop_.lock();
    if (!loop) {
        started_ = true;
        return;
    }
    if (live_ == 0) {
        started_ = true;
        complete();
        return;
    }
    loop->atCommit([self = shared_from_this(), length](double time) {
        self->started_ = true;
        auto loop = self->loop_.lock();
        // Everything was taken off before the commit: nothing is left to wait for.
        if (!loop || self->live_ == 0) {
            self->complete();
            return;
        }
        self->timer_ = loop->schedule(std::max(0.0, time + length - loop->now()), [self] { self->end(); });
    });
}

void ViewAnimationGroup::end() {
    auto self = shared_from_this();
    const auto layers = layers_;
    for (const auto& weak : layers) {
        if (auto layer = weak.lock()) {
            layer->removeGroupAnimations(this);
        }
    }
    // Already on a turn of its own (the timer's): the completion runs now, at the animation's end time.
    if (!completed_) {
        completed_ = true;
        if (auto completion = std::move(completion_)) {
            completion(finished_);
        }
    }
}

void ViewAnimationGroup::complete() {
    if (completed_) {
        return;
    }
    completed_ = true;
    if (!completion_) {
        return;
    }
    auto loop = loop_.lock();
    if (!loop) {
        return;
    }
    // Completions run on a later turn of the loop, never inside the call that ended the animation.
    loop->post([completion = std::move(completion_), finished = finished_] { completion(finished); });
}

} // namespace ui
