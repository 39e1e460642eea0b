// Remote settings from the remote-configuration client: fetched at start and whenever the application
// becomes active, published after each fetch that did not fail.
#pragma once

#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Sdk/RemoteConfig.hpp"
#include "Sources/Services/Settings/RemoteSettingsService.hpp"

#include <memory>

namespace pellwyn {

class CloudRemoteSettingsService final : public RemoteSettingsService,
                                         public std::enable_shared_from_this<CloudRemoteSettingsService> {
public:
    // A fetch within this many seconds of the last successful one answers from what the client holds.
    static constexpr double releaseFetchInterval = 3600.0;
    static constexpr double debugFetchInterval = 60.0;

    // Application notifications are observed on `notifications` (the main run loop's centre).
    CloudRemoteSettingsService(std::shared_ptr<sdk::RemoteConfig> remoteConfig,
                               std::shared_ptr<platform::NotificationCenter> notifications,
                               RemoteSettings defaults = {});
    CloudRemoteSettingsService(const CloudRemoteSettingsService&) = delete;
    CloudRemoteSettingsService& operator=(const CloudRemoteSettingsService&) = delete;

    RemoteSettings settings() const override { return settingsRelay_.value(); }
    const rx::BehaviorRelay<RemoteSettings>& settingsRelay() const override { return settingsRelay_; }

    // Sets the client's minimum fetch interval, refetches whenever the application becomes active,
    // applies what an earlier launch activated, then fetches.
    void start() override;
    void fetch();
    // Publishes the settings updated from the client's active values; nothing before any fetch was made.
    void apply();

    const std::shared_ptr<sdk::RemoteConfig>& remoteConfig() const { return remoteConfig_; }

private:
    std::shared_ptr<sdk::RemoteConfig> remoteConfig_;
    rx::BehaviorRelay<RemoteSettings> settingsRelay_;
    std::shared_ptr<platform::NotificationCenter> notifications_;
    platform::ObserverToken didBecomeActive_;
};

} // namespace pellwyn
