/*
 * Builds both settings services as shared objects, handing the storage to one and the client with
 * the notification center to the other; calling start on the remote one is left to the owner.
 */
#include "Sources/Services/Settings/Settings.hpp"

#include "Sources/Services/Settings/CloudRemoteSettingsService.hpp"

namespace pellwyn {

Settings Settings::make(std::shared_ptr<Storage> storage, std::shared_ptr<sdk::RemoteConfig> remoteConfig,
                        std::shared_ptr<platform::NotificationCenter> notifications) {
    return {std::make_shared<AppSettingsService>(std::move(storage), AppSettingsService::defaultDomain),
            std::make_shared<CloudRemoteSettingsService>(std::move(remoteConfig), std::move(notifications))};
}

} // namespace pellwyn
