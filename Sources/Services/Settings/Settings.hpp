// The world's two settings services: the player's app settings and the remote settings.
#pragma once

#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Sdk/RemoteConfig.hpp"
#include "Sources/Services/Settings/AppSettingsService.hpp"
#include "Sources/Services/Settings/RemoteSettingsService.hpp"

#include <memory>

namespace pellwyn {

struct Settings {
    std::shared_ptr<AppSettingsService> app;
    std::shared_ptr<RemoteSettingsService> remote;

    // The app settings read from `storage` under their standard key, and remote settings over the client
    // that start at their defaults.
    static Settings make(std::shared_ptr<Storage> storage, std::shared_ptr<sdk::RemoteConfig> remoteConfig,
                         std::shared_ptr<platform::NotificationCenter> notifications);
};

} // namespace pellwyn
