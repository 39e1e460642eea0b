// An analytics object that only records what it is given, for tests of code that tracks events.
#pragma once

#include "Utils/Analytics/Core/Sources/Analytics.hpp"

#include <vector>

namespace pellwyn {

class HistoryAnalytics : public Analytics {
public:
    explicit HistoryAnalytics(std::shared_ptr<Storage> storage);

    using Analytics::track;
    // Records every event, enabled or not, once-only or not; nothing is forwarded or marked.
    void track(const AnalyticsEvent& event) override;

    std::vector<AnalyticsEvent> events;
};

} // namespace pellwyn
