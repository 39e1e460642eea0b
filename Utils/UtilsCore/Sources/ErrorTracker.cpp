#include "Utils/UtilsCore/Sources/ErrorTracker.hpp"

#include <mutex>
#include <utility>

namespace pellwyn {

namespace {

struct TrackerSlot {
    std::mutex mutex;
    std::shared_ptr<ErrorTracker> tracker;
};

TrackerSlot& slot() {
    static TrackerSlot shared;
    return shared;
}

} // namespace

std::shared_ptr<ErrorTracker> errorTracker() {
    auto& shared = slot();
    std::lock_guard lock(shared.mutex);
    return shared.tracker;
}

void setErrorTracker(std::shared_ptr<ErrorTracker> tracker) {
    auto& shared = slot();
    std::shared_ptr<ErrorTracker> previous;
    {
        std::lock_guard lock(shared.mutex);
        previous = std::exchange(shared.tracker, std::move(tracker));
    }
    // The previous tracker may be released here, outside the lock: its destructor may report.
}

} // namespace pellwyn
