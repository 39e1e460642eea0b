#include "Sources/Services/ThirdParty.hpp"

namespace pellwyn {

ThirdParty::ThirdParty(Sdks sdks, std::function<Services()> services)
    : sdks_(std::move(sdks)), services_(std::move(services)) {}

void ThirdParty::start() {
    sdks_.analytics->configure();
    sdks_.attribution->configure(sdks_.attributionApiKey);
    const auto services = services_();
    if (services.remote) {
        services.remote->start();
    }
    if (!services.app) {
        return;
    }
    std::weak_ptr<ThirdParty> weakSelf = weak_from_this();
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

void ThirdParty::applyConsent(ConsentStatus status) {
    const auto services = services_();
    switch (status) {
    case ConsentStatus::disagreed:
        isEnabled_ = false;
        sdks_.attribution->optOut();
        if (services.analytics) {
            services.analytics->setEnabled(false);
        }
        if (services.ads) {
            services.ads->setEnabled(true);
        }
        break;
    case ConsentStatus::agreed:
        isEnabled_ = true;
        if (services.analytics) {
            services.analytics->setEnabled(true);
        }
        if (services.ads) {
            services.ads->setEnabled(true);
        }
        sdks_.attribution->optIn();
        if (!isStarted_) {
            isStarted_ = true;
            sdks_.attribution->connect();
            if (services.ads) {
                services.ads->start();
            }
        }
        break;
    }
}

} // namespace pellwyn
