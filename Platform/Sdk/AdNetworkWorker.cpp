/*
 * Runs posted tasks one at a time on a single thread. Posters, waiters and the thread meet in a
 * shared State whose mutex guards the queue, the counters and the stop flag; wake signals work or
 * stopping, idle signals progress or stopping.
 */
#include "Platform/Sdk/AdNetworkWorker.hpp"

#include <utility>

namespace sdk {

AdNetworkWorker::AdNetworkWorker()
    : state_(std::make_shared<State>()), thread_([state = state_] { run(state); }) {}

AdNetworkWorker::~AdNetworkWorker() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    state_->idle.notify_all();
    if (!thread_.joinable()) {
        return;
    }
    if (isCurrentThread()) {
        // A thread cannot join itself. After detaching, run still has a valid State through the
        // reference its lambda holds.
        thread_.detach();
    } else {
        thread_.join();
    }
}

void AdNetworkWorker::post(std::function<void()> task) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping) {
            return;
        }
        state_->tasks.push_back(std::move(task));
        ++state_->posted;
    }
    state_->wake.notify_one();
}

void AdNetworkWorker::waitUntilIdle() {
    std::unique_lock lock(state_->mutex);
    // Tasks posted later do not prolong the wait: called with posted at 5 and done at 3, it
    // returns once done reaches 5, even if posted has grown to 8.
    const auto target = state_->posted;
    state_->idle.wait(lock, [&] { return state_->done >= target || state_->stopping; });
}

void AdNetworkWorker::run(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->wake.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
        if (state->stopping) {
            auto dropped = std::move(state->tasks);
            state->tasks.clear();
            lock.unlock();
            // Dropped tasks' captures go outside the lock: they may post (and be refused) or stop owners.
            dropped.clear();
            return;
        }
        auto task = std::move(state->tasks.front());
        state->tasks.pop_front();
        lock.unlock();
        if (task) {
            task();
        }
        // The task's captures go before the next one runs, and outside the lock.
        task = nullptr;
        lock.lock();
        ++state->done;
        state->idle.notify_all();
    }
}

} // namespace sdk
