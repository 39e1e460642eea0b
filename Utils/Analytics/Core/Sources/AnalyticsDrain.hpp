// An analytics back end: receives every event that passes the facade; it cannot refuse one.
#pragma once

#include "Utils/Analytics/Core/Sources/AnalyticsEvent.hpp"

namespace pellwyn {

class AnalyticsDrain {
public:
    virtual ~AnalyticsDrain() = default;
    virtual void track(const AnalyticsEvent& event) = 0;
};

} // namespace pellwyn
