// Remote settings that a test publishes by hand, as a fetch would.
#pragma once

#include "Sources/Services/Settings/RemoteSettingsService.hpp"

namespace pellwyn::testing {

class SettableRemoteSettings final : public RemoteSettingsService {
public:
    explicit SettableRemoteSettings(RemoteSettings initial = {}) : relay_(initial) {}

    RemoteSettings settings() const override { return relay_.value(); }
    const rx::BehaviorRelay<RemoteSettings>& settingsRelay() const override { return relay_; }
    void start() override { ++starts; }
    void publish(const RemoteSettings& settings) { relay_.accept(settings); }

    int starts = 0;

private:
    rx::BehaviorRelay<RemoteSettings> relay_;
};

} // namespace pellwyn::testing
