#include "Platform/Sdk/AdNetworkWorker.hpp"

#include <utility>

namespace sdk {

AdNetworkWorker::AdNetworkWorker() : thread_([this] { run(); }) {}

AdNetworkWorker::~AdNetworkWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void AdNetworkWorker::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        tasks_.push_back(std::move(task));
        ++posted_;
    }
    wake_.notify_one();
}

void AdNetworkWorker::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    const auto target = posted_;
    idle_.wait(lock, [&] { return done_ >= target || stopping_; });
}

void AdNetworkWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
        if (stopping_) {
            tasks_.clear();
            idle_.notify_all();
            return;
        }
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        if (task) {
            task();
        }
        // The task's captures go before the next one runs, and outside the lock.
        task = nullptr;
        lock.lock();
        ++done_;
        idle_.notify_all();
    }
}

} // namespace sdk
