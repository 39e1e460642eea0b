// The one door for analytics: drops everything while disabled, lets once-only events through once per
// installation, and fans every event out to its back ends. It is also the error tracker of soft assertions.
#pragma once

#include "Utils/Analytics/Core/Sources/AnalyticsDispatcher.hpp"
#include "Utils/Analytics/Core/Sources/AnalyticsDrain.hpp"
#include "Utils/Analytics/Core/Sources/CompositeAnalytics.hpp"
#include "Utils/UtilsCore/Sources/ErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Storage.hpp"

#include <atomic>
#include <memory>
#include <vector>

namespace pellwyn {

class Analytics : public AnalyticsDrain, public ErrorTracker {
public:
    // Disabled at first; the once-only marks live in `storage`, the back ends are called in list order.
    Analytics(std::shared_ptr<Storage> storage, std::vector<std::shared_ptr<AnalyticsDrain>> drains);

    // Takes effect for the next event; nothing is queued while disabled.
    virtual bool isEnabled() const { return enabled_.load(); }
    virtual void setEnabled(bool enabled) { enabled_.store(enabled); }

    // Drops the event while disabled. A once-only event is passed on only if its mark was not set, the
    // mark being written first, all under the dispatcher's lock; the lock is recursive, so a back end may
    // track again from inside. Any other event goes to the back ends directly, without the lock.
    void track(const AnalyticsEvent& event) override;
    // An error report as an error event, through `track` (so subclasses see it too).
    void track(const std::string& domain, std::int64_t code,
               const ErrorTracker::Parameters& parameters) override;

    const AnalyticsDispatcher& dispatcher() const { return dispatcher_; }
    const CompositeAnalytics& drain() const { return drain_; }

private:
    std::atomic<bool> enabled_{false};
    AnalyticsDispatcher dispatcher_;
    CompositeAnalytics drain_;
};

} // namespace pellwyn
