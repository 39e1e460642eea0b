// A local notification to be shown at matching calendar moments: identifier, content and trigger.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

// The calendar fields a trigger matches; an unset field matches every value.
struct DateComponents {
    // 1 = Sunday … 7 = Saturday.
    std::optional<int> weekday;
    std::optional<int> hour;
    std::optional<int> minute;

    bool operator==(const DateComponents&) const = default;
};

// Fires when the local time matches the components: once, or every time they match again.
struct CalendarTrigger {
    DateComponents dateMatching;
    bool repeats = false;

    bool operator==(const CalendarTrigger&) const = default;
};

enum class NotificationSound { none, defaultSound };

struct NotificationContent {
    std::string title;
    std::string body;
    // Lets a tap handler tell kinds of notifications apart.
    std::string categoryIdentifier;
    // The number the program's icon shows with the notification; nothing leaves it as it is.
    std::optional<std::int64_t> badge;
    NotificationSound sound = NotificationSound::none;

    bool operator==(const NotificationContent&) const = default;
};

struct NotificationRequest {
    std::string identifier;
    NotificationContent content;
    CalendarTrigger trigger;

    bool operator==(const NotificationRequest&) const = default;

    // Why the request cannot be scheduled, or nothing when it can.
    std::optional<std::string> problem() const;
};

// The player tapped a delivered notification.
struct NotificationResponse {
    NotificationRequest request;

    bool operator==(const NotificationResponse&) const = default;
};

} // namespace sdk
