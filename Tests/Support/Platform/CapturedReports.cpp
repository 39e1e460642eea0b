/*
 * Appends each report its sink receives to a list and, when made quiet, holds the process-wide
 * quiet switch on until destruction.
 */
#include "Tests/Support/Platform/CapturedReports.hpp"

namespace platform::testing {

CapturedReports::CapturedReports(Output output)
    : quiet_(output == quiet), sink_([this](const Report& report) { reports_.push_back(report); }) {
    if (quiet_) {
        Diagnostics::setQuiet(true);
    }
}

CapturedReports::~CapturedReports() {
    if (quiet_) {
        Diagnostics::setQuiet(false);
    }
}

} // namespace platform::testing
