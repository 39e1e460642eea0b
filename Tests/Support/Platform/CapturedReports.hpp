// What the program reports through platform::Diagnostics while a test runs, collected for its checks.
#pragma once

#include "Platform/Core/Diagnostics.hpp"

#include <cstddef>
#include <vector>

namespace platform::testing {

// Every report made while it lives, in order, read like a list of them. Made `quiet`, it also keeps them off
// standard error meanwhile; the switch is the process's, so standard error hears reports again when it ends.
class CapturedReports {
public:
    enum Output { alsoOnStandardError, quiet };

    explicit CapturedReports(Output output = alsoOnStandardError);
    ~CapturedReports();
    // The sink holds this object.
    CapturedReports(const CapturedReports&) = delete;
    CapturedReports& operator=(const CapturedReports&) = delete;

    std::size_t size() const { return reports_.size(); }
    bool empty() const { return reports_.empty(); }
    const Report& operator[](std::size_t index) const { return reports_[index]; }
    const Report& front() const { return reports_.front(); }
    std::vector<Report>::const_iterator begin() const { return reports_.begin(); }
    std::vector<Report>::const_iterator end() const { return reports_.end(); }
    // Forgets what was collected so far.
    void clear() { reports_.clear(); }

private:
    std::vector<Report> reports_;
    bool quiet_;
    ScopedDiagnosticsSink sink_;
};

} // namespace platform::testing
