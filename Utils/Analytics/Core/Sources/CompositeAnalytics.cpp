/*
 * Checks the list for nulls once, at construction; the list is const afterwards, so `track` needs
 * no test of its own.
 */
#include "Utils/Analytics/Core/Sources/CompositeAnalytics.hpp"

#include "Utils/UtilsCore/Sources/FatalError.hpp"

#include <algorithm>

namespace pellwyn {

CompositeAnalytics::CompositeAnalytics(std::vector<std::shared_ptr<AnalyticsDrain>> drains)
    : drains_(std::move(drains)) {
    precondition(
        std::none_of(drains_.begin(), drains_.end(), [](const auto& drain) { return drain == nullptr; }),
        "an analytics back end is missing");
}

void CompositeAnalytics::track(const AnalyticsEvent& event) {
    // Calls run in turn on the caller's thread, so a back end that throws keeps the event from
    // later ones.
    for (const auto& drain : drains_) {
        drain->track(event);
    }
}

} // namespace pellwyn
