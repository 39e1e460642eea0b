// Starts the outside services once the application has launched and keeps them in line with the
// player's data-sharing consent.
#pragma once

#include "Ads/AdsLifecycle.hpp"
#include "Platform/Rx/DisposeBag.hpp"
#include "Platform/Sdk/AnalyticsSdk.hpp"
#include "Platform/Sdk/AttributionSdk.hpp"
#include "Sources/Services/Settings/AppSettingsService.hpp"
#include "Sources/Services/Settings/RemoteSettingsService.hpp"
#include "Utils/Analytics/Core/Sources/Analytics.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pellwyn {

class ThirdParty : public std::enable_shared_from_this<ThirdParty> {
public:
    // The outside SDKs it sets up. The attribution key is a secret: it goes to the SDK and nowhere else.
    struct Sdks {
        std::shared_ptr<sdk::AnalyticsSdk> analytics;
        std::shared_ptr<sdk::AttributionSdk> attribution;
        std::string attributionApiKey;
    };

    // The services it drives; they are built after this object, so they are looked up when needed.
    struct Services {
        std::shared_ptr<AppSettingsService> app;
        std::shared_ptr<RemoteSettingsService> remote;
        std::shared_ptr<Analytics> analytics;
        // Absent until the advertising layer exists; the other effects still apply.
        std::shared_ptr<AdsLifecycle> ads;
    };

    ThirdParty(Sdks sdks, std::function<Services()> services);
    ThirdParty(const ThirdParty&) = delete;
    ThirdParty& operator=(const ThirdParty&) = delete;

    // Follows the consent status from now on, starting with the stored one. Until `start`, only analytics
    // follows it: switching it costs nothing, and from here on nothing tracked is dropped for a consent the
    // player already gave. `start` begins following when this was not called.
    void followConsent();
    // Configures the analytics SDK, sets the attribution SDK up with its key, starts the remote settings,
    // then brings attribution and the advertising layer in line with the status followed.
    void start();
    // Disagreement: analytics off, attribution opted out. Agreement: analytics on, attribution opted in,
    // and on the first agreement since launch, attribution connected and the advertising layer started.
    // Either way the advertising layer is switched on. Before `start`, analytics alone.
    void applyConsent(ConsentStatus status);

    // The attribution SDK was connected and the advertising layer started.
    bool isStarted() const { return isStarted_; }
    // The last status read was agreement.
    bool isEnabled() const { return status_ == ConsentStatus::agreed; }

private:
    // What the outside SDKs and the advertising layer make of the status, once they are set up.
    void applyConsentOutside(ConsentStatus status);

    bool isFollowing_ = false;
    bool isLaunched_ = false;
    bool isStarted_ = false;
    // The last status read, none before the first.
    std::optional<ConsentStatus> status_;
    rx::DisposeBag disposeBag_;
    Sdks sdks_;
    std::function<Services()> services_;
};

} // namespace pellwyn
