/*
 * Appends events in order of arrival, bypassing the base class's enabled check, dispatcher and
 * drains.
 */
#include "Utils/Analytics/Core/Sources/HistoryAnalytics.hpp"

namespace pellwyn {

HistoryAnalytics::HistoryAnalytics(std::shared_ptr<Storage> storage) : Analytics(std::move(storage), {}) {}

void HistoryAnalytics::track(const AnalyticsEvent& event) {
    events.push_back(event);
}

} // namespace pellwyn
