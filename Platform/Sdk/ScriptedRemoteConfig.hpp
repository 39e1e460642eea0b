// A remote-configuration client that answers from what a test tells it, on the run loop, without a network.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/RemoteConfig.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

class ScriptedRemoteConfig final : public RemoteConfig,
                                   public std::enable_shared_from_this<ScriptedRemoteConfig> {
public:
    explicit ScriptedRemoteConfig(std::shared_ptr<platform::RunLoop> loop) : loop_(std::move(loop)) {}

    // What the service holds: a successful fetch activates exactly these.
    std::map<std::string, std::string> serverValues;
    // Fetches fail with this error while it is set; `throttled` makes the failure a throttled one.
    std::optional<std::string> fetchError;
    bool throttled = false;
    // Fetches answer from the values activated before, as within the minimum fetch interval.
    bool answersFromCache = false;

    // What an earlier launch left behind.
    void restore(std::map<std::string, std::string> active, RemoteConfigFetchStatus status);
    int fetchCount() const { return fetches_; }

    void setConfigSettings(RemoteConfigSettings settings) override { settings_ = settings; }
    RemoteConfigSettings configSettings() const override { return settings_; }
    void setDefaults(std::map<std::string, std::string> defaults) override {
        defaults_ = std::move(defaults);
    }
    void fetchAndActivate(Completion completion) override;
    RemoteConfigFetchStatus lastFetchStatus() const override { return lastStatus_; }
    RemoteConfigValue configValue(const std::string& key) const override;

private:
    std::shared_ptr<platform::RunLoop> loop_;
    RemoteConfigSettings settings_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    RemoteConfigFetchStatus lastStatus_ = RemoteConfigFetchStatus::noFetchYet;
    int fetches_ = 0;
};

} // namespace sdk
