// Hears the player's taps on delivered notifications and logs a tap on a weekly reminder as a deep link.
#pragma once

#include "Platform/Sdk/UserNotificationCenter.hpp"
#include "Sources/Services/Notifications/Notifications.hpp"
#include "Utils/Analytics/Core/Sources/Analytics.hpp"

#include <functional>
#include <memory>

namespace pellwyn {

class AppStartResolver final : public sdk::UserNotificationCenterDelegate {
public:
    // A new resolver, registered as the notification centre's delegate; the centre holds it weakly, so the
    // caller keeps it.
    static std::shared_ptr<AppStartResolver> make(const Notifications& notifications,
                                                  std::shared_ptr<Analytics> analytics);
    explicit AppStartResolver(std::shared_ptr<Analytics> analytics) : analytics_(std::move(analytics)) {}

    // A weekly reminder's tap: "Deep Link" with the request's identifier as "Source". Any other tap: nothing.
    // The completion runs once, afterwards, in both cases.
    void didReceiveResponse(sdk::UserNotificationCenter& center, const sdk::NotificationResponse& response,
                            std::function<void()> completion) override;

private:
    std::shared_ptr<Analytics> analytics_;
};

} // namespace pellwyn
