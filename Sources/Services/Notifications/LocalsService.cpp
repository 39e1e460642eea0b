/*
 * Ties the reminders to the application's life cycle: two observers registered at start both lead
 * to the same reschedule step, which clears the old requests and passes freshly built ones to the
 * scheduling closure.
 */
#include "Sources/Services/Notifications/LocalsService.hpp"

namespace pellwyn {

LocalsService::LocalsService(WeekdayLocalsBuilder dailyLocalsBuilder, Notifications operations,
                             std::shared_ptr<platform::NotificationCenter> notifications)
    : dailyLocalsBuilder_(std::move(dailyLocalsBuilder)), operations_(std::move(operations)),
      notifications_(std::move(notifications)) {}

void LocalsService::start() {
    // Held weakly so the observers don't keep the service alive; the service must already be owned
    // by a shared_ptr here.
    std::weak_ptr<LocalsService> weakSelf = weak_from_this();
    auto reschedule = [weakSelf](const platform::Notification&) {
        if (auto self = weakSelf.lock()) {
            self->reschedule();
        }
    };
    didEnterBackground_ = notifications_->observe(platform::AppNotification::didEnterBackground, reschedule);
    willTerminate_ = notifications_->observe(platform::AppNotification::willTerminate, reschedule);
}

void LocalsService::reschedule() {
    if (operations_.cancelRequestsBlock) {
        operations_.cancelRequestsBlock();
    }
    // Without a scheduling closure the old requests are still cancelled.
    if (!operations_.scheduleBlock) {
        return;
    }
    for (const auto& request : dailyLocalsBuilder_.build()) {
        operations_.scheduleBlock(request);
    }
}

} // namespace pellwyn
