// The mediator's interstitial operations; results come back through its weak delegate.
#pragma once

#include "Ads/AdsMediatorInterstitialDelegate.hpp"

#include <memory>
#include <string>

namespace ui {
class ViewController;
}

namespace pellwyn {

class AdsInterstitialMediator {
public:
    virtual ~AdsInterstitialMediator() = default;

    virtual std::weak_ptr<AdsMediatorInterstitialDelegate> interstitialDelegate() const = 0;
    virtual void setInterstitialDelegate(std::weak_ptr<AdsMediatorInterstitialDelegate> delegate) = 0;

    virtual bool isInterstitialReady(const std::string& placement) = 0;
    virtual bool canShowInterstitial(const std::string& placement) = 0;
    // Shows an interstitial for the placement over `from`. Answers false when the SDK declines, in which
    // case nothing is reported afterwards.
    virtual bool showInterstitial(const std::shared_ptr<ui::ViewController>& from,
                                  const std::string& placement) = 0;
    virtual void cacheInterstitial(const std::string& placement) = 0;
};

} // namespace pellwyn
