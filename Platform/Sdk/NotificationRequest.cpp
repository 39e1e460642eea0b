/*
 * Checks a request's fields and returns the first problem found as text, in the order identifier,
 * trigger, badge. The identifier comes first because the later messages quote it.
 */
#include "Platform/Sdk/NotificationRequest.hpp"

namespace sdk {

namespace {

// An unset field passes, since it matches every value. Both bounds are inclusive: for hours, 23
// passes and 24 fails.
bool within(const std::optional<int>& value, int low, int high) {
    return !value || (*value >= low && *value <= high);
}

} // namespace

std::optional<std::string> NotificationRequest::problem() const {
    if (identifier.empty()) {
        return "a notification request needs an identifier";
    }
    const auto& components = trigger.dateMatching;
    if (!components.weekday && !components.hour && !components.minute) {
        return "the trigger of " + identifier + " matches no date";
    }
    if (!within(components.weekday, 1, 7)) {
        // Dereferencing is sound here, as within fails only for a field that is set.
        return "the trigger of " + identifier + " has weekday " + std::to_string(*components.weekday) +
               ", not 1 to 7";
    }
    if (!within(components.hour, 0, 23)) {
        return "the trigger of " + identifier + " has hour " + std::to_string(*components.hour) +
               ", not 0 to 23";
    }
    if (!within(components.minute, 0, 59)) {
        return "the trigger of " + identifier + " has minute " + std::to_string(*components.minute) +
               ", not 0 to 59";
    }
    if (content.badge && *content.badge < 0) {
        return "the badge of " + identifier + " is negative";
    }
    return std::nullopt;
}

} // namespace sdk
