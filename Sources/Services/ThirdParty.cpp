/*
 * Carries the consent status from the app settings to analytics, attribution and the advertising
 * layer. Each new status passes through applyConsent, which remembers it and switches analytics,
 * and goes on to the outside services once isLaunched_ is set. start replays a status remembered
 * from before launch.
 */
#include "Sources/Services/ThirdParty.hpp"

namespace pellwyn {

ThirdParty::ThirdParty(Sdks sdks, std::function<Services()> services)
    : sdks_(std::move(sdks)), services_(std::move(services)) {}

void ThirdParty::followConsent() {
    if (isFollowing_) {
        return;
    }
    const auto services = services_();
    if (!services.app) {
        return;
    }
    // Set only once the app settings are there, so a call that came too early can be repeated.
    isFollowing_ = true;
    std::weak_ptr<ThirdParty> weakSelf = weak_from_this();
    // The second filter drops settings changes that leave consent alone, such as a sound switch.
    services.app->settingsRelay.asObservable()
        .distinctUntilChanged()
        .map([](const AppSettings& settings) { return settings.consentStatus; })
        .distinctUntilChanged()
        .subscribe([weakSelf](ConsentStatus status) {
            if (auto self = weakSelf.lock()) {
                self->applyConsent(status);
            }
        })
        .disposed(disposeBag_);
}

void ThirdParty::start() {
    sdks_.analytics->configure();
    sdks_.attribution->configure(sdks_.attributionApiKey);
    if (const auto remote = services_().remote) {
        remote->start();
    }
    // From here on a status reaches the attribution SDK, so it must be configured first.
    isLaunched_ = true;
    if (status_) {
        applyConsentOutside(*status_);
    }
    // Without an earlier call, its first status applies everything.
    followConsent();
}

void ThirdParty::applyConsent(ConsentStatus status) {
    status_ = status;
    if (const auto analytics = services_().analytics) {
        analytics->setEnabled(isEnabled());
    }
    if (isLaunched_) {
        applyConsentOutside(status);
    }
}

void ThirdParty::applyConsentOutside(ConsentStatus status) {
    const auto ads = services_().ads;
    if (ads) {
        ads->setEnabled(true);
    }
    if (status == ConsentStatus::disagreed) {
        sdks_.attribution->optOut();
        return;
    }
    sdks_.attribution->optIn();
    // Agreeing, disagreeing and agreeing again opts in twice but connects once, as the flag is
    // never reset.
    if (!isStarted_) {
        isStarted_ = true;
        sdks_.attribution->connect();
        if (ads) {
            ads->start();
        }
    }
}

} // namespace pellwyn
