// Holds the app settings for everyone to watch, and is the one way to change them: publish, then save.
#pragma once

#include "Platform/Rx/BehaviorRelay.hpp"
#include "Sources/Services/Settings/AppSettings.hpp"
#include "Utils/UtilsCore/Sources/Storage.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace pellwyn {

class AppSettingsService {
public:
    static constexpr const char* defaultDomain = "com.quorrin.pellwyn.settings";

    // Publishes the settings stored under `domain` (JSON bytes), else `defaults`. A stored value that
    // cannot be read is reported and copied under one of Storage::setAsideKeys(domain) before the next
    // update replaces it.
    AppSettingsService(std::shared_ptr<Storage> storage, std::string domain,
                       const AppSettings& defaults = AppSettings::defaultSettings());
    AppSettingsService(const AppSettingsService&) = delete;
    AppSettingsService& operator=(const AppSettingsService&) = delete;

    AppSettings settings() const { return settingsRelay.value(); }

    // Applies the mutation to a copy of the current settings, publishes the copy (also when nothing
    // changed) and saves it; a failed save becomes a soft assertion. Runs under the service's own
    // recursive lock, so concurrent read-modify-writes cannot lose each other's change. An update made
    // by a subscriber while a value is being published builds on that value and is published and saved
    // after it, so every update is saved in order and every subscriber hears the last value last.
    void update(const std::function<void(AppSettings&)>& mutation);
    // Writes the settings as JSON bytes under `domain`; throws when they cannot be encoded.
    void save(const AppSettings& settings);

    // Subscribers get the current value at once and every value published after it.
    rx::BehaviorRelay<AppSettings> settingsRelay;
    const std::shared_ptr<Storage> storage;
    const std::string domain;

private:
    // Updates made during a publication, oldest first, waiting for their turn.
    std::deque<AppSettings> waiting_;
    bool publishing_ = false;
};

} // namespace pellwyn
