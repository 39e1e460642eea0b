// The ad network's own thread: reports are handed to it in order and it delivers them one by one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sdk {

class AdNetworkWorker {
public:
    AdNetworkWorker();
    // Finishes the task that runs, drops those still waiting and joins the thread; when a task itself
    // lets the last owner go, the thread is left to finish on its own.
    ~AdNetworkWorker();
    AdNetworkWorker(const AdNetworkWorker&) = delete;
    AdNetworkWorker& operator=(const AdNetworkWorker&) = delete;

    // Safe from any thread; tasks run in the order they were posted.
    void post(std::function<void()> task);
    // Blocks until every task posted before the call has run. Must not be called from the worker itself.
    void waitUntilIdle();
    bool isCurrentThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    // Shared with the thread, so it outlives this object when the thread is left to finish.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<std::function<void()>> tasks;
        std::uint64_t posted = 0;
        std::uint64_t done = 0;
        bool stopping = false;
    };
    static void run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
    std::thread thread_;
};

} // namespace sdk
