/*
 * Adapts the user-notification centre to a set of replaceable closures, and turns the answer to
 * the permission request into a status and an analytics event. The live closures forward to static
 * functions that take the centre by reference, so the same operations can also be called directly.
 * Answers from the centre come back through callbacks, which pass on a result or write to the
 * debug log.
 */
#include "Sources/Services/Notifications/Notifications.hpp"

#include "Utils/UtilsCore/Sources/DebugLog.hpp"

namespace pellwyn {

// The closures fill the struct by position, so their order must match the order of its fields.
// Each one holds its own shared pointer, which keeps the centre alive as long as any copy of the
// struct exists.
Notifications Notifications::live(std::shared_ptr<sdk::UserNotificationCenter> center) {
    return {
        [center](sdk::AuthorizationOptions options, std::function<void(bool)> completion) {
            authorize(*center, options, std::move(completion));
        },
        [center](std::function<void(sdk::NotificationSettings)> completion) {
            requestSettings(*center, std::move(completion));
        },
        [center](const sdk::NotificationRequest& request) { schedule(*center, request); },
        [center] { cancelRequests(*center); },
        [center](std::weak_ptr<sdk::UserNotificationCenterDelegate> delegate) {
            setDelegate(*center, std::move(delegate));
        },
    };
}

void Notifications::authorize(sdk::UserNotificationCenter& center, sdk::AuthorizationOptions options,
                              std::function<void(bool granted)> completion) {
    center.requestAuthorization(options, [completion = std::move(completion)](bool granted, auto) {
        // An empty std::function throws when called, so a caller that wants no answer may pass an
        // empty completion.
        if (completion) {
            completion(granted);
        }
    });
    // Right away, without waiting for the player's answer.
    center.registerForRemoteNotifications();
}

void Notifications::requestSettings(sdk::UserNotificationCenter& center,
                                    std::function<void(sdk::NotificationSettings)> completion) {
    center.getNotificationSettings([completion = std::move(completion)](sdk::NotificationSettings settings) {
        if (completion) {
            completion(settings);
        }
    });
}

void Notifications::schedule(sdk::UserNotificationCenter& center, const sdk::NotificationRequest& request) {
    // The identifier is copied because the request is only borrowed, and may be gone by the time
    // the answer arrives.
    center.add(request, [identifier = request.identifier](std::optional<std::string> error) {
        if (error) {
            debugLog("failed to schedule request: " + identifier + " with error: " + *error);
        } else {
            debugLog("local notification scheduled successfully with request: " + identifier);
        }
    });
}

void Notifications::cancelRequests(sdk::UserNotificationCenter& center) {
    center.removeAllDeliveredNotifications();
    center.removeAllPendingNotificationRequests();
}

void Notifications::setDelegate(sdk::UserNotificationCenter& center,
                                std::weak_ptr<sdk::UserNotificationCenterDelegate> delegate) {
    center.setDelegate(std::move(delegate));
}

void Notifications::handleAuthorization(Analytics& analytics, bool granted,
                                        const std::function<void(sdk::AuthorizationStatus)>& completion) {
    if (completion) {
        // Only two outcomes are reported: a false grant becomes denied, whatever the reason it was
        // not given.
        completion(granted ? sdk::AuthorizationStatus::authorized : sdk::AuthorizationStatus::denied);
    }
    // "Now Allowed" is the text the dashboards already count; it stays as it is.
    analytics.track(AnalyticsEvent::plain("Notifications Access",
                                          {{"Action", granted ? "Allowed" : "Now Allowed"}}, true));
}

} // namespace pellwyn
