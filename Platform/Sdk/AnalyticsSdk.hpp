// The analytics service with crash reporting: named events with parameters and non-fatal errors.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace sdk {

using AnalyticsParameters = std::map<std::string, std::string>;

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    // Sets the service up for this program; what is logged before is held and recorded then.
    virtual void configure() = 0;
    // While collection is off, events and errors are dropped. On by default.
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual bool isCollectionEnabled() const = 0;

    virtual void logEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    // A non-fatal error for the crash reports.
    virtual void recordError(const std::string& domain, std::int64_t code,
                             const AnalyticsParameters& userInfo) = 0;
};

} // namespace sdk
