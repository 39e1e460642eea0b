/*
 * Turns each event into its description text and hands that to the debug log.
 */
#include "Utils/Analytics/Core/Sources/TraceAnalytics.hpp"

#include "Utils/UtilsCore/Sources/DebugLog.hpp"

namespace pellwyn {

void TraceAnalytics::track(const AnalyticsEvent& event) {
    debugLog("Analytics tracked event: " + event.description());
}

} // namespace pellwyn
