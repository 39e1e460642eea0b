/*
 * Runs queued tasks, due timers and commit work in turns on one thread, while other threads may
 * add work under mutex_. Each turn takes its work out under the lock and runs it with the lock
 * released, so a task can post, schedule or cancel freely. Timers sit in a map keyed by due time
 * and id, which serves both as firing order and as what a TimerHandle uses to cancel. advance and
 * runUntil drive turns by moving a manual clock; runUntil also works in real time.
 */
#include "Platform/Core/RunLoop.hpp"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Guards the installed loop; main and MainScope take it before touching mainLoop().
std::mutex& mainMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<RunLoop>& mainLoop() {
    static std::shared_ptr<RunLoop> loop;
    return loop;
}

// A loop that re-posts itself forever must not hang runUntilIdle.
constexpr int maxIdleTurns = 10000;

} // namespace

// Leaves the source with id 0, which means no timer, so its destructor cancels nothing; real ids
// start at 1.
TimerHandle::TimerHandle(TimerHandle&& other) noexcept
    : loop_(std::move(other.loop_)), key_(std::exchange(other.key_, {0.0, 0})) {}

TimerHandle& TimerHandle::operator=(TimerHandle&& other) noexcept {
    if (this != &other) {
        cancel();
        loop_ = std::move(other.loop_);
        key_ = std::exchange(other.key_, {0.0, 0});
    }
    return *this;
}

void TimerHandle::cancel() {
    if (key_.second == 0) {
        return;
    }
    if (auto loop = loop_.lock()) {
        loop->cancelTimer(key_);
    }
    key_ = {0.0, 0};
    loop_.reset();
}

bool TimerHandle::isActive() const {
    if (key_.second == 0) {
        return false;
    }
    auto loop = loop_.lock();
    return loop && loop->timerPending(key_);
}

// manual_ is cast from the member clock_, since the parameter has already been moved from; it
// stays null for other clocks, which is how advance and runUntil tell the two apart.
RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)), manual_(std::dynamic_pointer_cast<ManualClock>(clock_)),
      notifications_(NotificationCenter::make()) {}

std::shared_ptr<RunLoop> RunLoop::make(std::shared_ptr<Clock> clock) {
    if (!clock) {
        clock = std::make_shared<SystemClock>();
    }
    return std::shared_ptr<RunLoop>(new RunLoop(std::move(clock)));
}

std::shared_ptr<RunLoop> RunLoop::makeManual(double start) {
    return make(std::make_shared<ManualClock>(start));
}

std::shared_ptr<RunLoop> RunLoop::main() {
    std::lock_guard lock(mainMutex());
    return mainLoop();
}

RunLoop::MainScope::MainScope(std::shared_ptr<RunLoop> loop) {
    std::lock_guard lock(mainMutex());
    previous_ = std::exchange(mainLoop(), std::move(loop));
}

RunLoop::MainScope::~MainScope() {
    std::lock_guard lock(mainMutex());
    mainLoop() = std::move(previous_);
}

void RunLoop::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }
    wake();
}

void RunLoop::postAfter(double delay, Task task) {
    addTimer(delay, std::move(task));
    wake();
}

void RunLoop::wake() {
    // Called under its own lock, so that once setWakeUp has replaced it no call is still running: a window
    // woken by another thread while it is being destroyed gets a message it can no longer take.
    std::lock_guard lock(wakeUpMutex_);
    // The wake-up must not post to this loop or replace itself: wakeUpMutex_ is already held and
    // is not recursive.
    if (wakeUp_) {
        wakeUp_();
    }
}

TimerHandle RunLoop::schedule(double delay, Task task) {
    return TimerHandle(weak_from_this(), addTimer(delay, std::move(task)));
}

std::pair<double, std::uint64_t> RunLoop::addTimer(double delay, Task task) {
    const double due = now() + std::max(0.0, delay);
    std::lock_guard lock(mutex_);
    // The id breaks ties, so timers with equal due times fire in the order they were added and
    // never share a key.
    const std::pair key{due, nextTimerId_++};
    timers_.emplace(key, std::move(task));
    return key;
}

void RunLoop::cancelTimer(std::pair<double, std::uint64_t> key) {
    Task dropped;
    {
        std::lock_guard lock(mutex_);
        auto found = timers_.find(key);
        if (found == timers_.end()) {
            return;
        }
        dropped = std::move(found->second);
        timers_.erase(found);
    }
    // The task's captures are destroyed outside the lock: they may cancel other timers.
}

bool RunLoop::timerPending(std::pair<double, std::uint64_t> key) const {
    std::lock_guard lock(mutex_);
    return timers_.contains(key);
}

bool RunLoop::fireTimersDueBy(double time) {
    // Only the timers already due run in this pass; timers they add wait for a later turn.
    std::vector<std::pair<double, std::uint64_t>> due;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, task] : timers_) {
            // Keys are sorted by due time first, so the first later one ends the search.
            if (key.first > time) {
                break;
            }
            due.push_back(key);
        }
    }
    bool ran = false;
    for (const auto& key : due) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            auto found = timers_.find(key);
            if (found == timers_.end()) {
                continue; // cancelled by an earlier timer of this pass
            }
            task = std::move(found->second);
            timers_.erase(found);
        }
        if (task) {
            task();
        }
        ran = true;
    }
    return ran;
}

bool RunLoop::runOnce() {
    // A task may drop the last owner; this keeps the loop alive until the turn ends.
    auto self = shared_from_this();
    // Read before the posted work, so timers coming due while slow tasks run wait for the next
    // turn.
    const double turnStart = now();
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(posted_);
    }
    bool ran = !batch.empty();
    for (auto& task : batch) {
        if (task) {
            task();
        }
    }
    // The call stands left of || so that timers fire even when posted work already ran; commit
    // below is placed first for the same reason.
    ran = fireTimersDueBy(turnStart) || ran;
    return commit() || ran;
}

void RunLoop::atCommit(CommitTask task) {
    std::lock_guard lock(mutex_);
    atCommit_.push_back(std::move(task));
}

bool RunLoop::commit(std::optional<double> time) {
    const double at = time.value_or(now());
    bool ran = false;
    // Bounded: work that keeps asking for the commit waits for the next one.
    constexpr int maxRounds = 16;
    for (int round = 0; round < maxRounds; ++round) {
        std::vector<CommitTask> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(atCommit_);
        }
        if (batch.empty()) {
            break;
        }
        ran = true;
        for (auto& task : batch) {
            if (task) {
                task(at);
            }
        }
    }
    return ran;
}

void RunLoop::runUntilIdle() {
    for (int turn = 0; turn < maxIdleTurns; ++turn) {
        if (!runOnce()) {
            return;
        }
    }
}

void RunLoop::advance(double seconds) {
    assert(manual_ && "advance needs a run loop on a manual clock");
    if (!manual_) {
        return;
    }
    const double target = manual_->now() + std::max(0.0, seconds);
    runUntilIdle();
    for (;;) {
        // Steps the clock from deadline to deadline. From 0, advance(2) with timers at 0.5 and 3
        // sets 0.5, fires the first, then sets 2 and leaves the other pending. A timer that
        // reschedules itself within the target is picked up, since the deadline is read afresh
        // each round.
        std::optional<double> next = nextDeadline();
        if (!next || *next > target) {
            break;
        }
        manual_->set(*next);
        runUntilIdle();
    }
    manual_->set(target);
    runUntilIdle();
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeout, double step) {
    const double deadline = now() + timeout;
    runUntilIdle();
    while (!done()) {
        if (now() >= deadline) {
            return false;
        }
        if (manual_) {
            // The last step is cut to the time left: timeout 1 with step 0.4 advances by 0.4, 0.4
            // and about 0.2. done is tested once more before the deadline gives false.
            advance(std::min(step, deadline - now()));
        } else {
            runUntilIdle();
            // Real time: a short nap keeps a polling wait from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

std::optional<double> RunLoop::nextDeadline() const {
    std::lock_guard lock(mutex_);
    if (timers_.empty()) {
        return std::nullopt;
    }
    return timers_.begin()->first.first;
}

bool RunLoop::hasPostedWork() const {
    std::lock_guard lock(mutex_);
    return !posted_.empty();
}

void RunLoop::setWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(wakeUpMutex_);
    wakeUp_ = std::move(wakeUp);
}

} // namespace platform
