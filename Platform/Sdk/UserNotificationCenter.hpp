// The program's local notifications: permission, scheduled requests and taps on delivered ones.
#pragma once

#include "Platform/Sdk/NotificationRequest.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// What a notification may do, as a set of flags; badge | sound | alert is 7.
struct AuthorizationOptions {
    unsigned raw = 0;

    static constexpr unsigned badge = 1u << 0;
    static constexpr unsigned sound = 1u << 1;
    static constexpr unsigned alert = 1u << 2;

    bool operator==(const AuthorizationOptions&) const = default;
};

enum class AuthorizationStatus { notDetermined, denied, authorized };

struct NotificationSettings {
    AuthorizationStatus authorizationStatus = AuthorizationStatus::notDetermined;

    bool operator==(const NotificationSettings&) const = default;
};

class UserNotificationCenter;

class UserNotificationCenterDelegate {
public:
    virtual ~UserNotificationCenterDelegate() = default;
    // The player tapped a notification of this program; call `completion` once when handled.
    virtual void didReceiveResponse(UserNotificationCenter& center, const NotificationResponse& response,
                                    std::function<void()> completion) = 0;
};

// Every completion runs later, on the main run loop, never inside the call that was given it.
class UserNotificationCenter {
public:
    using AuthorizationCompletion = std::function<void(bool granted, std::optional<std::string> error)>;
    using ErrorCompletion = std::function<void(std::optional<std::string> error)>;

    virtual ~UserNotificationCenter() = default;

    virtual void requestAuthorization(AuthorizationOptions options, AuthorizationCompletion completion) = 0;
    virtual void getNotificationSettings(std::function<void(NotificationSettings)> completion) = 0;

    // Schedules the request, replacing a pending one with the same identifier.
    virtual void add(NotificationRequest request, ErrorCompletion completion = {}) = 0;
    virtual void
    getPendingNotificationRequests(std::function<void(std::vector<NotificationRequest>)> completion) = 0;
    virtual void removePendingNotificationRequests(const std::vector<std::string>& identifiers) = 0;
    virtual void removeAllPendingNotificationRequests() = 0;
    // Notifications that were shown and are still listed (a tapped one, say), oldest first.
    virtual void
    getDeliveredNotifications(std::function<void(std::vector<NotificationRequest>)> completion) = 0;
    virtual void removeAllDeliveredNotifications() = 0;

    // Asks the platform for a remote-notification address for this program. No push service reaches a
    // desktop, so nothing arrives; the registration is only remembered.
    virtual void registerForRemoteNotifications() = 0;
    virtual bool isRegisteredForRemoteNotifications() const = 0;

    // Held weakly: the owner keeps the delegate alive.
    virtual void setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate) = 0;
    virtual std::shared_ptr<UserNotificationCenterDelegate> delegate() const = 0;

    // The player tapped the delivered notification of the pending request with this identifier (the
    // program was launched from it, say). The response reaches the delegate on a later turn, or as soon
    // as a delegate is set when none is yet; a request that does not repeat is no longer pending then.
    virtual void deliverTap(const std::string& identifier) = 0;
};

} // namespace sdk
