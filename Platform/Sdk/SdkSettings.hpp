// Settings of the outside services: each from its environment variable, else from the build setting.
#pragma once

#include <optional>
#include <string>

namespace sdk {

// The keys are secrets: hand them to the SDK that needs them and never log, print or store them.
struct SdkSettings {
    // PELLWYN_ATTRIBUTION_KEY; empty when not configured.
    static std::string attributionApiKey();
    // PELLWYN_ADS_APP_KEY; empty when not configured.
    static std::string adMediationAppKey();
    // PELLWYN_REMOTE_CONFIG_URL; none when not configured, so the built-in defaults hold.
    static std::optional<std::string> remoteConfigAddress();
};

} // namespace sdk
