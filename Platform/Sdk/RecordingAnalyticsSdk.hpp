// An analytics service that keeps what it is told in memory, for tests to read back.
#pragma once

#include "Platform/Sdk/AnalyticsSdk.hpp"

#include <vector>

namespace sdk {

// Stores events and errors in public vectors, in call order, so that they can be compared with
// expected values. One switch governs both: while collection is off they are dropped, not held
// back, and turning it on again does not restore them. Logging does not depend on configure having
// been called.
class RecordingAnalyticsSdk final : public AnalyticsSdk {
public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
        bool operator==(const Event&) const = default;
    };
    struct Error {
        std::string domain;
        std::int64_t code = 0;
        AnalyticsParameters userInfo;
        bool operator==(const Error&) const = default;
    };

    // Counted even while collection is off, so a repeated configure shows up as 2.
    void configure() override { ++configureCount; }
    void setCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool isCollectionEnabled() const override { return enabled_; }
    void logEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        if (enabled_) {
            events.push_back({name, parameters});
        }
    }
    void recordError(const std::string& domain, std::int64_t code,
                     const AnalyticsParameters& userInfo) override {
        if (enabled_) {
            errors.push_back({domain, code, userInfo});
        }
    }

    int configureCount = 0;
    std::vector<Event> events;
    std::vector<Error> errors;

private:
    bool enabled_ = true;
};

} // namespace sdk
