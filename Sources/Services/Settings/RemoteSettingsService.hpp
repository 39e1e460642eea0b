// The remote settings seam: the current settings, their value holder, and the start of fetching.
#pragma once

#include "Platform/Rx/BehaviorRelay.hpp"
#include "Sources/Services/Settings/RemoteSettings.hpp"

namespace pellwyn {

class RemoteSettingsService {
public:
    virtual ~RemoteSettingsService() = default;

    // The current value; readers ask at the moment they need it.
    virtual RemoteSettings settings() const = 0;
    // Subscribers get the current value at once and every later publication.
    virtual const rx::BehaviorRelay<RemoteSettings>& settingsRelay() const = 0;
    virtual void start() = 0;
};

} // namespace pellwyn
