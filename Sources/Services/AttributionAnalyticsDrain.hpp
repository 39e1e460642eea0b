// Analytics back end for the install-attribution service, which takes no events: it receives every event
// and passes none on.
#pragma once

#include "Utils/Analytics/Core/Sources/AnalyticsDrain.hpp"

namespace pellwyn {

class AttributionAnalyticsDrain final : public AnalyticsDrain {
public:
    void track(const AnalyticsEvent&) override {}
};

} // namespace pellwyn
