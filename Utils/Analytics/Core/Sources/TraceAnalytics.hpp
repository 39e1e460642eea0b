// A back end that writes every event to the debug log (silent in release builds).
#pragma once

#include "Utils/Analytics/Core/Sources/AnalyticsDrain.hpp"

namespace pellwyn {

class TraceAnalytics final : public AnalyticsDrain {
public:
    TraceAnalytics() = default;

    // Logs "Analytics tracked event: " followed by the event's description.
    void track(const AnalyticsEvent& event) override;
};

} // namespace pellwyn
