// Keeps the weekly reminders registered: every time the application goes to the background or ends, all
// requests are removed and the week's requests scheduled afresh.
#pragma once

#include "Platform/Core/NotificationCenter.hpp"
#include "Sources/Services/Notifications/Notifications.hpp"
#include "Sources/Services/Notifications/WeekdayLocalsBuilder.hpp"

#include <memory>

namespace pellwyn {

class LocalsService : public std::enable_shared_from_this<LocalsService> {
public:
    // Application notifications are observed on `notifications` (the main run loop's centre).
    LocalsService(WeekdayLocalsBuilder dailyLocalsBuilder, Notifications operations,
                  std::shared_ptr<platform::NotificationCenter> notifications);
    LocalsService(const LocalsService&) = delete;
    LocalsService& operator=(const LocalsService&) = delete;

    // Reschedules on every entry into the background and on termination; schedules nothing by itself.
    void start();
    // Cancels every request, then schedules the week's requests.
    void reschedule();

    const WeekdayLocalsBuilder& dailyLocalsBuilder() const { return dailyLocalsBuilder_; }

private:
    WeekdayLocalsBuilder dailyLocalsBuilder_;
    Notifications operations_;
    std::shared_ptr<platform::NotificationCenter> notifications_;
    platform::ObserverToken didEnterBackground_;
    platform::ObserverToken willTerminate_;
};

} // namespace pellwyn
