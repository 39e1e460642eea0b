// A handle that ends a subscription; ending it twice or after the source is gone is harmless.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace rx {

class DisposeBag;

class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> dispose) : state_(std::make_shared<State>()) {
        state_->action = std::move(dispose);
    }

    // Runs the disposal action once; later calls do nothing.
    void dispose() const {
        if (!state_) {
            return;
        }
        std::function<void()> action;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->disposed) {
                return;
            }
            state_->disposed = true;
            action = std::move(state_->action);
        }
        if (action) {
            action();
        }
    }

    bool isDisposed() const {
        if (!state_) {
            return true;
        }
        std::lock_guard lock(state_->mutex);
        return state_->disposed;
    }

    // Hands the subscription to a bag, which ends it when the bag goes away.
    void disposed(DisposeBag& bag) const;

private:
    struct State {
        std::mutex mutex;
        std::function<void()> action;
        bool disposed = false;
    };
    std::shared_ptr<State> state_;
};

} // namespace rx
