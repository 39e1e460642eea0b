// Changes the player's consent status in the app settings; the watchers of the settings do the rest.
#pragma once

#include "Sources/Services/Settings/AppSettingsService.hpp"

#include <memory>

namespace pellwyn {

class ConsentService {
public:
    explicit ConsentService(std::weak_ptr<AppSettingsService> settings) : settings_(std::move(settings)) {}

    // The mutation consent changes hand to the settings service.
    static void setStatus(AppSettings& settings, ConsentStatus status) { settings.consentStatus = status; }

    // Writes the status through an update of the app settings, under the settings service's lock;
    // published and saved also when it is the status already held.
    void setStatus(ConsentStatus status);
    // The player withdraws consent.
    void optOut() { setStatus(ConsentStatus::disagreed); }

private:
    std::weak_ptr<AppSettingsService> settings_;
};

} // namespace pellwyn
