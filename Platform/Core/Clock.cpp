#include "Platform/Core/Clock.hpp"

#include <chrono>

namespace platform {

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void ManualClock::set(double time) {
    // Time never goes back, whatever a test asks for.
    double current = time_.load();
    while (time > current && !time_.compare_exchange_weak(current, time)) {
    }
}

} // namespace platform
