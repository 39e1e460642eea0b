/*
 * Forwards plain analytics events to the social SDK, name and parameters unchanged, and drops the
 * others.
 */
#include "Sources/Services/SocialAnalyticsDrain.hpp"

namespace pellwyn {

void SocialAnalyticsDrain::track(const AnalyticsEvent& event) {
    if (const auto* plain = event.asPlain()) {
        sdk_->logAppEvent(plain->name, plain->params);
    }
}

} // namespace pellwyn
