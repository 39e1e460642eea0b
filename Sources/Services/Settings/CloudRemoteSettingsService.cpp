/*
 * Feeds remote configuration values into a relay of settings. Starting sets the fetch interval,
 * observes activation, publishes what is already active and asks for a fetch; each fetch that
 * succeeds leads back to the same apply step.
 */
#include "Sources/Services/Settings/CloudRemoteSettingsService.hpp"

#include "Utils/UtilsCore/Sources/DebugLog.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"

namespace pellwyn {

CloudRemoteSettingsService::CloudRemoteSettingsService(
    std::shared_ptr<sdk::RemoteConfig> remoteConfig,
    std::shared_ptr<platform::NotificationCenter> notifications, RemoteSettings defaults)
    : remoteConfig_(std::move(remoteConfig)), settingsRelay_(defaults),
      notifications_(std::move(notifications)) {}

void CloudRemoteSettingsService::start() {
    // The client's current settings are read and changed, so its other options stay as they were.
    auto configSettings = remoteConfig_->configSettings();
    // Ten minutes after a successful fetch, a debug build may fetch again while a release build
    // still gets the held values.
    configSettings.minimumFetchInterval = Environment::isDebug() ? debugFetchInterval : releaseFetchInterval;
    remoteConfig_->setConfigSettings(configSettings);

    std::weak_ptr<CloudRemoteSettingsService> weakSelf = weak_from_this();
    didBecomeActive_ = notifications_->observe(platform::AppNotification::didBecomeActive,
                                               [weakSelf](const platform::Notification&) {
                                                   if (auto self = weakSelf.lock()) {
                                                       self->fetch();
                                                   }
                                               });
    // Applying first lets subscribers have earlier values without waiting for the network.
    apply();
    fetch();
}

void CloudRemoteSettingsService::fetch() {
    std::weak_ptr<CloudRemoteSettingsService> weakSelf = weak_from_this();
    remoteConfig_->fetchAndActivate(
        [weakSelf](sdk::RemoteConfigFetchAndActivateStatus status, std::optional<std::string> error) {
            // The answer may arrive after the service is gone, and is then dropped.
            auto self = weakSelf.lock();
            if (!self) {
                return;
            }
            if (status == sdk::RemoteConfigFetchAndActivateStatus::error) {
                debugLog("Failed to fetch config with error: " + error.value_or("none"));
                // After a failure the relay keeps its last settings.
                return;
            }
            debugLog("Remote config fetched successfully");
            self->apply();
        });
}

void CloudRemoteSettingsService::apply() {
    if (remoteConfig_->lastFetchStatus() == sdk::RemoteConfigFetchStatus::noFetchYet) {
        return;
    }
    // Works on a copy of the current settings, so subscribers see only the finished update.
    auto settings = settingsRelay_.value();
    settings.update(*remoteConfig_);
    settingsRelay_.accept(settings);
}

} // namespace pellwyn
