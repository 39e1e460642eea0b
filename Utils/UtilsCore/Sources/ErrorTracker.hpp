// Receives error reports (domain, code, parameters); the process-wide tracker takes soft assertions.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace pellwyn {

class ErrorTracker {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~ErrorTracker() = default;
    virtual void track(const std::string& domain, std::int64_t code, const Parameters& parameters) = 0;
};

// The tracker soft assertions report to; empty until the app installs one at start-up, and reports made
// while it is empty go nowhere. Reading and writing are safe from any thread.
std::shared_ptr<ErrorTracker> errorTracker();
void setErrorTracker(std::shared_ptr<ErrorTracker> tracker);

} // namespace pellwyn
