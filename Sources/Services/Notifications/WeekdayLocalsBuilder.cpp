/*
 * Turns a list of weekdays and one time of day into repeating calendar requests. For each day,
 * build combines a trigger, an identifier and content whose texts come from random keys passed
 * through the lookup.
 */
#include "Sources/Services/Notifications/WeekdayLocalsBuilder.hpp"

#include <array>

namespace pellwyn {

namespace {

constexpr std::array<const char*, 2> titleKeys{"daily.local.title1", "daily.local.title2"};
constexpr std::array<const char*, 4> bodyKeys{"daily.local.body1", "daily.local.body2", "daily.local.body3",
                                              "daily.local.body4"};

template <std::size_t count>
const char* pick(platform::RandomSource& random, const std::array<const char*, count>& keys) {
    // The last index is the upper bound: four keys ask for a number from 0 to 3.
    return keys[static_cast<std::size_t>(random.uniformInt(0, static_cast<std::int64_t>(count) - 1))];
}

} // namespace

std::vector<sdk::NotificationRequest> WeekdayLocalsBuilder::build() const {
    std::vector<sdk::NotificationRequest> requests;
    requests.reserve(weekdays.size());
    for (const auto day : weekdays) {
        sdk::CalendarTrigger trigger;
        trigger.dateMatching.hour = static_cast<int>(time.hour());
        trigger.dateMatching.minute = static_cast<int>(time.minute());
        // The enumeration starts at sunday = 1, so the cast gives the calendar's own number, such
        // as 2 for monday.
        trigger.dateMatching.weekday = static_cast<int>(day);
        trigger.repeats = true;
        requests.push_back({identifier(day), content(), trigger});
    }
    return requests;
}

sdk::NotificationContent WeekdayLocalsBuilder::content() const {
    sdk::NotificationContent content;
    // Both the lookup and the random source must be set; the title is drawn before the body.
    content.title = text(textTable, pick(*random, titleKeys));
    content.body = text(textTable, pick(*random, bodyKeys));
    content.sound = sdk::NotificationSound::defaultSound;
    content.badge = 1;
    content.categoryIdentifier = categoryIdentifier;
    return content;
}

std::string WeekdayLocalsBuilder::identifier(Weekday day) const {
    return "daily_local_" + weekdayName(day) + "_" + time.formatted();
}

} // namespace pellwyn
