// Analytics back end for the analytics service with crash reporting: events with blanks turned into
// underscores, errors as non-fatal reports.
#pragma once

#include "Platform/Sdk/AnalyticsSdk.hpp"
#include "Utils/Analytics/Core/Sources/AnalyticsDrain.hpp"

#include <memory>
#include <string>

namespace pellwyn {

class CloudAnalyticsDrain final : public AnalyticsDrain {
public:
    explicit CloudAnalyticsDrain(std::shared_ptr<sdk::AnalyticsSdk> sdk) : sdk_(std::move(sdk)) {}

    // "Rewarded Video" with "Result": "No Fill" is logged as Rewarded_Video with "Result": "No_Fill".
    void track(const AnalyticsEvent& event) override;

    // Every blank replaced by an underscore; nothing else changes.
    static std::string underscored(std::string text);

private:
    std::shared_ptr<sdk::AnalyticsSdk> sdk_;
};

} // namespace pellwyn
