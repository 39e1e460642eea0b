// A synchronous stream of values with the few operators the game uses.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Rx/Disposable.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace rx {

template <typename T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;
    using SubscribeFunction = std::function<Disposable(Observer)>;

    explicit Observable(SubscribeFunction subscribe) : subscribe_(std::move(subscribe)) {}

    // A stream that gives one value to each new observer.
    static Observable just(T value) {
        return Observable([value = std::move(value)](Observer observer) {
            observer(value);
            return Disposable();
        });
    }

    Disposable subscribe(Observer observer) const { return subscribe_(std::move(observer)); }

    template <typename F>
    auto map(F transform) const -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>> {
        using U = std::decay_t<std::invoke_result_t<F, const T&>>;
        auto source = subscribe_;
        return Observable<U>([source, transform](typename Observable<U>::Observer observer) {
            return source([transform, observer](const T& value) { observer(transform(value)); });
        });
    }

    template <typename Predicate>
    Observable filter(Predicate predicate) const {
        auto source = subscribe_;
        return Observable([source, predicate](Observer observer) {
            return source([predicate, observer](const T& value) {
                if (predicate(value)) {
                    observer(value);
                }
            });
        });
    }

    // Drops the first `count` values of each subscription.
    Observable skip(int count) const {
        auto source = subscribe_;
        return Observable([source, count](Observer observer) {
            auto seen = std::make_shared<int>(0);
            return source([seen, count, observer](const T& value) {
                if ((*seen)++ >= count) {
                    observer(value);
                }
            });
        });
    }

    // Passes a value on only when it differs from the one passed before.
    Observable distinctUntilChanged() const {
        return distinctUntilChanged([](const T& a, const T& b) { return a == b; });
    }

    template <typename Equal>
    Observable distinctUntilChanged(Equal equal) const {
        auto source = subscribe_;
        return Observable([source, equal](Observer observer) {
            auto last = std::make_shared<std::optional<T>>();
            return source([last, equal, observer](const T& value) {
                if (*last && equal(**last, value)) {
                    return;
                }
                *last = value;
                observer(value);
            });
        });
    }

    // At most one value per interval: the first at once, then (with `latest`) the newest one held back
    // when the interval since the last passed value ends. Time and timers come from the run loop.
    Observable throttle(double interval, std::shared_ptr<platform::RunLoop> loop, bool latest = true) const {
        auto source = subscribe_;
        return Observable([source, interval, loop, latest](Observer observer) {
            struct State {
                std::optional<double> lastEmission;
                std::optional<T> pending;
                platform::TimerHandle timer;
                bool disposed = false;
            };
            auto state = std::make_shared<State>();
            std::weak_ptr<State> weak = state;
            auto upstream = source([weak, interval, loop, latest, observer](const T& value) {
                auto state = weak.lock();
                if (!state || state->disposed) {
                    return;
                }
                const double now = loop->now();
                if (!state->lastEmission || now - *state->lastEmission >= interval) {
                    state->timer.cancel();
                    state->pending.reset();
                    state->lastEmission = now;
                    observer(value);
                    return;
                }
                if (!latest) {
                    return;
                }
                state->pending = value;
                if (!state->timer.isActive()) {
                    const double delay = *state->lastEmission + interval - now;
                    state->timer = loop->schedule(delay, [weak, loop, observer] {
                        auto state = weak.lock();
                        if (!state || state->disposed || !state->pending) {
                            return;
                        }
                        auto value = std::move(*state->pending);
                        state->pending.reset();
                        state->lastEmission = loop->now();
                        observer(value);
                    });
                }
            });
            return Disposable([state, upstream] {
                state->disposed = true;
                state->timer.cancel();
                upstream.dispose();
            });
        });
    }

    // Delivers each value on the loop's thread. A value emitted on that thread goes through at once when
    // nothing of this subscription is waiting or being delivered, so a subscriber gets a holder's current
    // value before `subscribe` returns; any other value is posted to a later turn behind the waiting
    // ones, so the observer sees every value in the order emitted, each to its end before the next.
    Observable observeOn(std::shared_ptr<platform::RunLoop> loop) const {
        auto source = subscribe_;
        return Observable([source, loop](Observer observer) {
            struct State {
                std::mutex mutex;
                bool alive = true;
                // Posted and not yet delivered.
                int waiting = 0;
                bool delivering = false;
            };
            auto state = std::make_shared<State>();
            auto upstream = source([state, loop, observer](const T& value) {
                std::unique_lock lock(state->mutex);
                if (!state->alive) {
                    return;
                }
                if (state->waiting == 0 && !state->delivering && loop->isLoopThread()) {
                    state->delivering = true;
                    lock.unlock();
                    observer(value);
                    lock.lock();
                    state->delivering = false;
                    return;
                }
                // Posted under the lock, so that values leave in the order they were counted.
                ++state->waiting;
                loop->post([state, observer, value] {
                    std::unique_lock lock(state->mutex);
                    --state->waiting;
                    if (!state->alive) {
                        return;
                    }
                    state->delivering = true;
                    lock.unlock();
                    observer(value);
                    lock.lock();
                    state->delivering = false;
                });
            });
            return Disposable([state, upstream] {
                {
                    std::lock_guard lock(state->mutex);
                    state->alive = false;
                }
                upstream.dispose();
            });
        });
    }

private:
    SubscribeFunction subscribe_;
};

} // namespace rx
