/*
 * Links the notification centre to analytics: make() registers the resolver, and each response may
 * then become an event.
 */
#include "Sources/App/AppStartResolver.hpp"

#include "Sources/Services/Notifications/WeekdayLocalsBuilder.hpp"

namespace pellwyn {

std::shared_ptr<AppStartResolver> AppStartResolver::make(const Notifications& notifications,
                                                         std::shared_ptr<Analytics> analytics) {
    auto resolver = std::make_shared<AppStartResolver>(std::move(analytics));
    // Without the block nothing is registered, yet the resolver is still returned, so the caller
    // never gets null.
    if (notifications.setDelegateBlock) {
        notifications.setDelegateBlock(resolver);
    }
    return resolver;
}

void AppStartResolver::didReceiveResponse(sdk::UserNotificationCenter&,
                                          const sdk::NotificationResponse& response,
                                          std::function<void()> completion) {
    const auto& request = response.request;
    // Without analytics a reminder's tap goes unlogged, but the completion still runs.
    if (request.content.categoryIdentifier == WeekdayLocalsBuilder::categoryIdentifier && analytics_) {
        analytics_->track(AnalyticsEvent::plain("Deep Link", {{"Source", request.identifier}}));
    }
    if (completion) {
        completion();
    }
}

} // namespace pellwyn
