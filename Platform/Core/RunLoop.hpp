// The main queue: posted work, one-shot timers and application notifications on one thread's clock.
#pragma once

#include "Platform/Core/Clock.hpp"
#include "Platform/Core/NotificationCenter.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

class RunLoop;

// A cancellable one-shot timer; destroying the handle cancels the timer, so a timer dies with its owner.
class TimerHandle {
public:
    TimerHandle() = default;
    TimerHandle(TimerHandle&& other) noexcept;
    TimerHandle& operator=(TimerHandle&& other) noexcept;
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle() { cancel(); }

    void cancel();
    // True until the timer fires or is cancelled.
    bool isActive() const;

private:
    friend class RunLoop;
    TimerHandle(std::weak_ptr<RunLoop> loop, std::pair<double, std::uint64_t> key)
        : loop_(std::move(loop)), key_(key) {}

    std::weak_ptr<RunLoop> loop_;
    std::pair<double, std::uint64_t> key_{0.0, 0};
};

class RunLoop : public std::enable_shared_from_this<RunLoop> {
public:
    using Task = std::function<void()>;

    static std::shared_ptr<RunLoop> make(std::shared_ptr<Clock> clock);
    // A run loop on a manual clock starting at 0, for tests and headless runs.
    static std::shared_ptr<RunLoop> makeManual(double start = 0.0);

    // The main thread's loop, as installed by a live MainScope; empty when none is installed.
    static std::shared_ptr<RunLoop> main();

    // Installs a loop as the main one for the scope's life; scopes nest and restore the previous loop.
    class MainScope {
    public:
        explicit MainScope(std::shared_ptr<RunLoop> loop);
        ~MainScope();
        MainScope(const MainScope&) = delete;
        MainScope& operator=(const MainScope&) = delete;

    private:
        std::shared_ptr<RunLoop> previous_;
    };

    const Clock& clock() const { return *clock_; }
    double now() const { return clock_->now(); }
    // The manual clock behind this loop, or null when it runs on real time.
    std::shared_ptr<ManualClock> manualClock() const { return manual_; }

    // Whether the caller runs on the loop's thread: the thread that made the loop and runs its turns.
    bool isLoopThread() const { return std::this_thread::get_id() == thread_; }

    // Queues work for a later turn, in order. Safe from any thread.
    void post(Task task);
    // Queues work after a delay; it cannot be cancelled, so the task must check what it touches.
    void postAfter(double delay, Task task);
    // A one-shot timer that fires on a later turn after the delay, never inside this call.
    [[nodiscard]] TimerHandle schedule(double delay, Task task);

    // One turn: the work posted before the turn, then the timers due when the turn began, then the commit.
    // Returns whether anything ran.
    bool runOnce();
    // Work for the moment what this turn changed is committed: the end of the turn, or a frame prepared
    // before it ends (a launch's first frame), whichever comes first. Animations begin then, so one made
    // during a long turn starts from its beginning on screen. Runs on the loop's thread, given the commit's
    // time.
    using CommitTask = std::function<void(double time)>;
    void atCommit(CommitTask task);
    // Runs the work waiting for the commit (and what that work adds), at `time` (by default now): a frame
    // commits at the time it shows. Returns whether anything ran.
    bool commit(std::optional<double> time = std::nullopt);
    // Turns until no posted work and no due timer is left (work that keeps re-posting stops after a bound).
    void runUntilIdle();
    // Manual clock only: moves time forward, firing each timer at its own due time, in order.
    void advance(double seconds);
    // Runs until the predicate holds or the time runs out (manual clock: time is advanced in steps).
    bool runUntil(const std::function<bool()>& done, double timeout, double step = 1.0 / 60.0);

    // When the earliest timer is due, if any.
    std::optional<double> nextDeadline() const;
    bool hasPostedWork() const;
    // Called from the posting thread whenever work arrives, so a sleeping loop can wake up. Once this
    // returns, no call of the one it replaced is still running.
    void setWakeUp(std::function<void()> wakeUp);

    NotificationCenter& notifications() { return *notifications_; }
    std::shared_ptr<NotificationCenter> notificationCenter() const { return notifications_; }

private:
    friend class TimerHandle;
    explicit RunLoop(std::shared_ptr<Clock> clock);

    std::pair<double, std::uint64_t> addTimer(double delay, Task task);
    void cancelTimer(std::pair<double, std::uint64_t> key);
    bool timerPending(std::pair<double, std::uint64_t> key) const;
    bool fireTimersDueBy(double time);
    void wake();

    std::shared_ptr<Clock> clock_;
    std::shared_ptr<ManualClock> manual_;
    std::shared_ptr<NotificationCenter> notifications_;
    const std::thread::id thread_ = std::this_thread::get_id();

    mutable std::mutex mutex_;
    std::deque<Task> posted_;
    std::vector<CommitTask> atCommit_;
    std::map<std::pair<double, std::uint64_t>, Task> timers_;
    std::uint64_t nextTimerId_ = 1;
    // Guards the wake-up while it is called, apart from the queue's lock: it must not run inside that.
    std::mutex wakeUpMutex_;
    std::function<void()> wakeUp_;
};

} // namespace platform
