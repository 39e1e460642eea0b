// Builds the weekly reminders: one repeating request per weekday at a time of day, with texts picked at
// random from the "Project" table.
#pragma once

#include "Platform/Core/RandomSource.hpp"
#include "Platform/Sdk/NotificationRequest.hpp"
#include "Sources/Services/Notifications/Weekday.hpp"
#include "Utils/UtilsCore/Sources/Time.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellwyn {

struct WeekdayLocalsBuilder {
    // A localised text by table and key; a key without text shows as the key itself.
    using TextLookup = std::function<std::string(const std::string& table, const std::string& key)>;

    static constexpr const char* categoryIdentifier = "weekday_local";
    static constexpr const char* textTable = "Project";

    std::vector<Weekday> weekdays;
    Time time;
    TextLookup text;
    std::shared_ptr<platform::RandomSource> random;

    // One request per entry of `weekdays`, in that order, each with fresh texts.
    std::vector<sdk::NotificationRequest> build() const;
    // One of two titles and one of four bodies, each chosen with equal chances; default sound, badge 1,
    // category "weekday_local".
    sdk::NotificationContent content() const;
    // "daily_local_" + the day's name + "_" + the time as HH:MM.
    std::string identifier(Weekday day) const;
};

} // namespace pellwyn
