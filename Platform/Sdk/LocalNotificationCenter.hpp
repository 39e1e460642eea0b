// The notification centre of this machine: requests kept in a JSON file so they outlive the program.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/UserNotificationCenter.hpp"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

class LocalNotificationCenter final : public UserNotificationCenter,
                                      public std::enable_shared_from_this<LocalNotificationCenter> {
public:
    struct Options {
        // Where pending requests and the permission answer are kept; empty keeps them in memory only.
        std::filesystem::path file;
        // How a permission request is answered.
        bool grantsAuthorization = true;
        // Seconds since 1970, which name the copy of a damaged file (SetAsideCopies); the system's calendar
        // when none is given.
        std::function<double()> wallClock = {};
    };

    // notifications.json in the config folder; permission is granted unless the environment variable
    // PELLWYN_NOTIFICATIONS is "deny" (to try the refused path by hand).
    static Options standardOptions();

    // Completions and taps run on `loop` (the main run loop when none is given). A file with any part that
    // cannot be read is kept beside itself and reported, and the rest is read and saved back; a file that
    // cannot be kept is never saved over, and changes then last until the program quits.
    static std::shared_ptr<LocalNotificationCenter> make(Options options,
                                                         std::shared_ptr<platform::RunLoop> loop = nullptr);

    void requestAuthorization(AuthorizationOptions options, AuthorizationCompletion completion) override;
    void getNotificationSettings(std::function<void(NotificationSettings)> completion) override;
    void add(NotificationRequest request, ErrorCompletion completion = {}) override;
    void
    getPendingNotificationRequests(std::function<void(std::vector<NotificationRequest>)> completion) override;
    void removePendingNotificationRequests(const std::vector<std::string>& identifiers) override;
    void removeAllPendingNotificationRequests() override;
    void getDeliveredNotifications(std::function<void(std::vector<NotificationRequest>)> completion) override;
    void removeAllDeliveredNotifications() override { delivered_.clear(); }
    void registerForRemoteNotifications() override { registeredForRemote_ = true; }
    bool isRegisteredForRemoteNotifications() const override { return registeredForRemote_; }
    void setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate) override;
    std::shared_ptr<UserNotificationCenterDelegate> delegate() const override { return delegate_.lock(); }
    void deliverTap(const std::string& identifier) override;

    // The pending requests as they stand, in the order they were added.
    const std::vector<NotificationRequest>& pending() const { return pending_; }
    // Delivered notifications are kept for the run of the program only.
    const std::vector<NotificationRequest>& delivered() const { return delivered_; }
    AuthorizationStatus authorizationStatus() const { return status_; }

    // The file's text for a state, and back; a request that cannot be read is skipped and named in
    // `problems`.
    static std::string encode(AuthorizationStatus status, const std::vector<NotificationRequest>& pending);
    static std::vector<NotificationRequest> decode(const std::string& text, AuthorizationStatus& status,
                                                   std::vector<std::string>& problems);

private:
    LocalNotificationCenter(Options options, std::shared_ptr<platform::RunLoop> loop);
    void load();
    std::optional<std::string> save() const;
    void post(std::function<void(LocalNotificationCenter&)> work);
    void flushTaps();

    Options options_;
    std::shared_ptr<platform::RunLoop> loop_;
    AuthorizationStatus status_ = AuthorizationStatus::notDetermined;
    std::vector<NotificationRequest> pending_;
    std::weak_ptr<UserNotificationCenterDelegate> delegate_;
    // Taps that came before any delegate was set.
    std::deque<NotificationResponse> heldTaps_;
    std::vector<NotificationRequest> delivered_;
    bool registeredForRemote_ = false;
    // An unreadable file that could not be kept aside is never saved over.
    bool neverSave_ = false;
};

} // namespace sdk
