// The remote-configuration client: fetches key → value settings, throttled, and keeps the activated ones.
#pragma once

#include "Platform/Sdk/RemoteConfigValue.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sdk {

struct RemoteConfigSettings {
    // A fetch within this many seconds of the last successful one answers from what was fetched then.
    double minimumFetchInterval = 12 * 3600.0;
    // A fetch that takes longer fails.
    double fetchTimeout = 60.0;

    bool operator==(const RemoteConfigSettings&) const = default;
};

enum class RemoteConfigFetchStatus { noFetchYet, success, failure, throttled };

enum class RemoteConfigFetchAndActivateStatus { successFetchedFromRemote, successUsingPreFetchedData, error };

class RemoteConfig {
public:
    // Runs on the main run loop, never inside the call that was given it. The error explains a failure.
    using Completion =
        std::function<void(RemoteConfigFetchAndActivateStatus, std::optional<std::string> error)>;

    virtual ~RemoteConfig() = default;

    virtual void setConfigSettings(RemoteConfigSettings settings) = 0;
    virtual RemoteConfigSettings configSettings() const = 0;
    // Values for keys the activated fetch does not hold.
    virtual void setDefaults(std::map<std::string, std::string> defaults) = 0;

    // Fetches the configuration (unless a recent fetch can answer) and makes it the active one.
    virtual void fetchAndActivate(Completion completion) = 0;
    // How the last fetch went; kept across launches.
    virtual RemoteConfigFetchStatus lastFetchStatus() const = 0;
    // The active value of a key, else its default.
    virtual RemoteConfigValue configValue(const std::string& key) const = 0;
};

} // namespace sdk
