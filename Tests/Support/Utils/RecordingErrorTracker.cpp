/*
 * Keeps error reports in arrival order and swaps the process-wide tracker for the life of a scope.
 */
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

namespace pellwyn::testing {

void RecordingErrorTracker::track(const std::string& domain, std::int64_t code,
                                  const Parameters& parameters) {
    reports.push_back({domain, code, parameters});
}

std::vector<std::string> RecordingErrorTracker::domains() const {
    std::vector<std::string> result;
    for (const auto& report : reports) {
        result.push_back(report.domain);
    }
    return result;
}

// The previous tracker is read in the initializer list, before the body installs the new one;
// otherwise the destructor would restore the recorder itself.
ScopedErrorTracker::ScopedErrorTracker()
    : tracker_(std::make_shared<RecordingErrorTracker>()), previous_(errorTracker()) {
    setErrorTracker(tracker_);
}

ScopedErrorTracker::~ScopedErrorTracker() {
    setErrorTracker(previous_);
}

} // namespace pellwyn::testing
