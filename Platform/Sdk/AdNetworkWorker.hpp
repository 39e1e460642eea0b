// The ad network's own thread: reports are handed to it in order and it delivers them one by one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk {

class AdNetworkWorker {
public:
    AdNetworkWorker();
    // Finishes the task that runs, drops those still waiting and joins the thread.
    ~AdNetworkWorker();
    AdNetworkWorker(const AdNetworkWorker&) = delete;
    AdNetworkWorker& operator=(const AdNetworkWorker&) = delete;

    // Safe from any thread; tasks run in the order they were posted.
    void post(std::function<void()> task);
    // Blocks until every task posted before the call has run. Must not be called from the worker itself.
    void waitUntilIdle();
    bool isCurrentThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    std::uint64_t posted_ = 0;
    std::uint64_t done_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace sdk
