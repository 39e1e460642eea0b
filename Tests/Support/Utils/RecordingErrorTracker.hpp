// Records the error reports it receives, and installs itself as the process-wide tracker for a scope.
#pragma once

#include "Utils/UtilsCore/Sources/ErrorTracker.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellwyn::testing {

class RecordingErrorTracker final : public ErrorTracker {
public:
    struct Report {
        std::string domain;
        std::int64_t code = 0;
        Parameters parameters;

        bool operator==(const Report&) const = default;
    };

    void track(const std::string& domain, std::int64_t code, const Parameters& parameters) override;

    // The domains reported, in order.
    std::vector<std::string> domains() const;

    std::vector<Report> reports;
};

// Installs a fresh recording tracker for the scope's life and restores the previous tracker after.
class ScopedErrorTracker {
public:
    ScopedErrorTracker();
    ~ScopedErrorTracker();
    ScopedErrorTracker(const ScopedErrorTracker&) = delete;
    ScopedErrorTracker& operator=(const ScopedErrorTracker&) = delete;

    RecordingErrorTracker& tracker() { return *tracker_; }
    const std::vector<RecordingErrorTracker::Report>& reports() const { return tracker_->reports; }
    std::vector<std::string> domains() const { return tracker_->domains(); }

private:
    std::shared_ptr<RecordingErrorTracker> tracker_;
    std::shared_ptr<ErrorTracker> previous_;
};

} // namespace pellwyn::testing
