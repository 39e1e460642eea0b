/*
 * Resolves each service setting at the moment it is asked for, through one shared lookup that
 * tries the process environment before the built-in text.
 */
#include "Platform/Sdk/SdkSettings.hpp"

#include "BuildSettings.hpp"
#include "Platform/Core/Environment.hpp"

namespace sdk {

namespace {

std::string setting(const char* variable, const char* built) {
    auto value = platform::ProcessEnvironment::variable(variable);
    // A variable set to empty text counts as unset, so it cannot blank out a built-in value.
    return value && !value->empty() ? *value : std::string(built);
}

} // namespace

std::string SdkSettings::attributionApiKey() {
    return setting("PELLWYN_ATTRIBUTION_KEY", platform::build::attributionKey);
}

std::string SdkSettings::adMediationAppKey() {
    return setting("PELLWYN_ADS_APP_KEY", platform::build::adsAppKey);
}

std::optional<std::string> SdkSettings::remoteConfigAddress() {
    auto address = setting("PELLWYN_REMOTE_CONFIG_URL", platform::build::remoteConfigUrl);
    if (address.empty()) {
        return std::nullopt;
    }
    return address;
}

} // namespace sdk
