/*
 * Both `track` overloads meet in the event one. It reads the enabled flag before any mark is
 * written, so a once-only event dropped while disabled can still go out later.
 */
#include "Utils/Analytics/Core/Sources/Analytics.hpp"

#include "Utils/UtilsCore/Sources/Synchronized.hpp"

namespace pellwyn {

Analytics::Analytics(std::shared_ptr<Storage> storage, std::vector<std::shared_ptr<AnalyticsDrain>> drains)
    : dispatcher_(std::move(storage)), drain_(std::move(drains)) {}

void Analytics::track(const AnalyticsEvent& event) {
    if (!isEnabled()) {
        return;
    }
    if (event.isUnique()) {
        const auto key = event.oneShotKey();
        // The lock spans the check, the mark and the drains, so two threads with one key cannot
        // both send.
        synchronized(&dispatcher_, [&] { dispatcher_.dispatchOnce(key, [&] { drain_.track(event); }); });
        return;
    }
    drain_.track(event);
}

void Analytics::track(const std::string& domain, std::int64_t code,
                      const ErrorTracker::Parameters& parameters) {
    track(AnalyticsEvent::error(AnalyticsError{domain, code, parameters}));
}

} // namespace pellwyn
