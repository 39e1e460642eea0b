// The analytics events that record how an ad request ended.
#pragma once

#include "Utils/Analytics/Core/Sources/AnalyticsEvent.hpp"

#include <string>

namespace pellwyn {

// "Rewarded Video" with "Placement" and "Result" (an outcome text such as "Watched" or "No Fill").
AnalyticsEvent rewardedVideoResult(const std::string& placement, const std::string& outcome);
// "Interstitial" with "Placement" and "Result".
AnalyticsEvent interstitialResult(const std::string& placement, const std::string& outcome);

} // namespace pellwyn
