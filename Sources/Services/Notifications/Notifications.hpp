// The five operations on the user-notification centre, held as closures so tests can replace them.
#pragma once

#include "Platform/Sdk/UserNotificationCenter.hpp"
#include "Utils/Analytics/Core/Sources/Analytics.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace pellwyn {

struct Notifications {
    using AuthorizeBlock = std::function<void(sdk::AuthorizationOptions, std::function<void(bool granted)>)>;
    using RequestSettingsBlock = std::function<void(std::function<void(sdk::NotificationSettings)>)>;
    using ScheduleBlock = std::function<void(const sdk::NotificationRequest&)>;
    using CancelRequestsBlock = std::function<void()>;
    using SetDelegateBlock = std::function<void(std::weak_ptr<sdk::UserNotificationCenterDelegate>)>;

    AuthorizeBlock authorizeBlock;
    RequestSettingsBlock requestSettingsBlock;
    ScheduleBlock scheduleBlock;
    CancelRequestsBlock cancelRequestsBlock;
    SetDelegateBlock setDelegateBlock;

    // The five operations on the centre; its answers come on the main run loop.
    static Notifications live(std::shared_ptr<sdk::UserNotificationCenter> center);

    // The live operations one by one. Authorisation answers whether permission was granted (an error is
    // dropped) and registers for remote notifications without waiting for the answer; scheduling writes its
    // outcome to the debug log only; cancelling removes every delivered notification, then every pending
    // request of the program.
    static void authorize(sdk::UserNotificationCenter& center, sdk::AuthorizationOptions options,
                          std::function<void(bool granted)> completion);
    static void requestSettings(sdk::UserNotificationCenter& center,
                                std::function<void(sdk::NotificationSettings)> completion);
    static void schedule(sdk::UserNotificationCenter& center, const sdk::NotificationRequest& request);
    static void cancelRequests(sdk::UserNotificationCenter& center);
    static void setDelegate(sdk::UserNotificationCenter& center,
                            std::weak_ptr<sdk::UserNotificationCenterDelegate> delegate);

    // The answer to the permission request: the completion (when given) learns authorized or denied,
    // then the once-only event "Notifications Access" goes to analytics with "Action" = "Allowed" or
    // "Now Allowed".
    static void handleAuthorization(Analytics& analytics, bool granted,
                                    const std::function<void(sdk::AuthorizationStatus)>& completion = {});
};

} // namespace pellwyn
