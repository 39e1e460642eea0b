/*
 * Answers every readiness question with true and plays out a load or a show as immediate calls on
 * the registered delegate. A caller therefore gets the reports before its own call returns, and
 * must have its state and timers set up beforehand. Placements, screens and the configuration are
 * ignored.
 */
#include "Ads/MockAdsMediator.hpp"

#include <utility>

namespace pellwyn {

std::weak_ptr<AdsMediatorRewardedVideoDelegate> MockAdsMediator::rewardedVideoDelegate() const {
    return rewardedVideoDelegate_;
}

// Only a weak reference is kept, so the delegate's owner must keep it alive; once it is gone,
// reports are silently skipped.
void MockAdsMediator::setRewardedVideoDelegate(std::weak_ptr<AdsMediatorRewardedVideoDelegate> delegate) {
    rewardedVideoDelegate_ = std::move(delegate);
}

std::weak_ptr<AdsMediatorInterstitialDelegate> MockAdsMediator::interstitialDelegate() const {
    return interstitialDelegate_;
}

void MockAdsMediator::setInterstitialDelegate(std::weak_ptr<AdsMediatorInterstitialDelegate> delegate) {
    interstitialDelegate_ = std::move(delegate);
}

ui::Size MockAdsMediator::bannerSize() const {
    return {320, 50};
}

bool MockAdsMediator::initialize(const AdsConfig&) {
    return true;
}

bool MockAdsMediator::isRewardedVideoReady(const std::string&) {
    return true;
}

bool MockAdsMediator::canShowRewardedVideo(const std::string&) {
    return true;
}

bool MockAdsMediator::showRewardedVideo(const std::shared_ptr<ui::ViewController>&, const std::string&) {
    // Each report looks the delegate up again: the one before may have let it go.
    if (auto delegate = rewardedVideoDelegate().lock()) {
        delegate->didPresent();
    }
    if (auto delegate = rewardedVideoDelegate().lock()) {
        delegate->willDismiss();
    }
    if (auto delegate = rewardedVideoDelegate().lock()) {
        delegate->didFinish();
    }
    return true;
}

// A provider in Loading is already past it when this returns, while one that only preloads ignores
// the report.
void MockAdsMediator::cacheRewardedVideo(const std::string&) {
    if (auto delegate = rewardedVideoDelegate().lock()) {
        delegate->didLoad();
    }
}

bool MockAdsMediator::isInterstitialReady(const std::string&) {
    return true;
}

bool MockAdsMediator::canShowInterstitial(const std::string&) {
    return true;
}

bool MockAdsMediator::showInterstitial(const std::shared_ptr<ui::ViewController>&, const std::string&) {
    if (auto delegate = interstitialDelegate().lock()) {
        delegate->willPresent();
    }
    if (auto delegate = interstitialDelegate().lock()) {
        delegate->didDismiss();
    }
    // By now an InterstitialProvider has gone through Presented back to Unknown, started its
    // cooldown and finished with watched. A subclass that answers true without reports leaves the
    // request to the provider's presentation timer.
    return true;
}

void MockAdsMediator::cacheInterstitial(const std::string&) {
    if (auto delegate = interstitialDelegate().lock()) {
        delegate->didLoad(false);
    }
}

std::shared_ptr<BannerView> MockAdsMediator::makeBanner(const std::shared_ptr<ui::ViewController>&,
                                                        const std::optional<std::string>&) {
    // Callers must check for null before using the banner.
    return nullptr;
}

} // namespace pellwyn
