// Monotonic time in seconds, replaceable so tests step time exactly.
#pragma once

#include <atomic>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary, fixed origin; never goes back.
    virtual double now() const = 0;
};

class SystemClock final : public Clock {
public:
    double now() const override;
};

// Time that moves only when told to; safe to read from any thread.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0.0) : time_(start) {}
    double now() const override { return time_.load(); }
    void set(double time);
    void advance(double seconds) { set(now() + seconds); }

private:
    std::atomic<double> time_;
};

} // namespace platform
