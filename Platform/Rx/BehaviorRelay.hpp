// A value holder that always has a current value and gives it to each new observer, then every change.
#pragma once

#include "Platform/Rx/Observable.hpp"
#include "Platform/Rx/Subject.hpp"

namespace rx {

// Keeps the latest value in a shared State and sends changes out through a Subject. A direct
// subscription and one made through asObservable both end in subscribeTo, which registers the
// observer and then calls it with a copy of the current value. The mutex guards only the stored
// value and is never held while observers run.
template <typename T>
class BehaviorRelay {
public:
    explicit BehaviorRelay(T initial) : state_(std::make_shared<State>(std::move(initial))) {}
    BehaviorRelay(const BehaviorRelay&) = delete;
    BehaviorRelay& operator=(const BehaviorRelay&) = delete;

    T value() const {
        std::lock_guard lock(state_->mutex);
        return state_->value;
    }

    // Stores the value, then tells every observer.
    void accept(const T& value) {
        {
            std::lock_guard lock(state_->mutex);
            state_->value = value;
        }
        // Emitted after the lock is released, so an observer may call value() or accept() without
        // deadlocking.
        state_->subject->emit(value);
    }

    Observable<T> asObservable() const {
        // Held weakly, so a stored stream does not keep the state alive; subscribing after it is
        // gone delivers nothing and returns an empty Disposable.
        std::weak_ptr<State> weak = state_;
        return Observable<T>([weak](typename Observable<T>::Observer observer) {
            auto state = weak.lock();
            if (!state) {
                return Disposable();
            }
            return subscribeTo(state, std::move(observer));
        });
    }

    Disposable subscribe(typename Observable<T>::Observer observer) const {
        return subscribeTo(state_, std::move(observer));
    }

    size_t observerCount() const { return state_->subject->observerCount(); }

private:
    struct State {
        explicit State(T initial) : value(std::move(initial)) {}
        mutable std::mutex mutex;
        T value;
        std::shared_ptr<Subject<T>> subject = std::make_shared<Subject<T>>();
    };

    static Disposable subscribeTo(const std::shared_ptr<State>& state,
                                  typename Observable<T>::Observer observer) {
        T current = [&] {
            std::lock_guard lock(state->mutex);
            return state->value;
        }();
        auto shared = std::make_shared<typename Observable<T>::Observer>(std::move(observer));
        // Registered before the first delivery, so a value the observer itself accepts during that
        // call reaches it too.
        auto disposable = state->subject->add([shared](const T& value) { (*shared)(value); });
        (*shared)(current);
        return disposable;
    }

    std::shared_ptr<State> state_;
};

} // namespace rx
