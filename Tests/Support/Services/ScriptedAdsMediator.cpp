/*
 * Answers the ads layer from public flags and logs requests as text in `calls`, while `rewarded`
 * and `interstitial` hand the test the delegates to report through. Readiness questions leave no
 * trace in the log, and placements do not affect the answers.
 */
#include "Tests/Support/Services/ScriptedAdsMediator.hpp"

#include <stdexcept>

namespace pellwyn::testing {

bool ScriptedAdsMediator::initialize(const AdsConfig&) {
    calls.push_back("initialize");
    return true;
}

bool ScriptedAdsMediator::isRewardedVideoReady(const std::string&) {
    return rewardedVideoReady;
}

bool ScriptedAdsMediator::canShowRewardedVideo(const std::string&) {
    return canShow;
}

bool ScriptedAdsMediator::showRewardedVideo(const std::shared_ptr<ui::ViewController>& from,
                                            const std::string& placement) {
    // The call and its screen are recorded before the answer is worked out, so a declined show is
    // logged too. `shownFrom` owns the screens and keeps them alive until it is cleared.
    calls.push_back("showRewardedVideo " + placement);
    shownFrom.push_back(from);
    return acceptsShow && canShow;
}

void ScriptedAdsMediator::cacheRewardedVideo(const std::string& placement) {
    calls.push_back("cacheRewardedVideo " + placement);
}

bool ScriptedAdsMediator::isInterstitialReady(const std::string&) {
    return interstitialReady;
}

bool ScriptedAdsMediator::canShowInterstitial(const std::string&) {
    return canShow;
}

bool ScriptedAdsMediator::showInterstitial(const std::shared_ptr<ui::ViewController>& from,
                                           const std::string& placement) {
    calls.push_back("showInterstitial " + placement);
    shownFrom.push_back(from);
    return acceptsShow && canShow;
}

void ScriptedAdsMediator::cacheInterstitial(const std::string& placement) {
    calls.push_back("cacheInterstitial " + placement);
}

std::shared_ptr<BannerView> ScriptedAdsMediator::makeBanner(const std::shared_ptr<ui::ViewController>& root,
                                                            const std::optional<std::string>& placement) {
    // A banner without a placement is logged as "makeBanner -", and the line is written even when
    // no banner is made.
    calls.push_back("makeBanner " + placement.value_or("-"));
    if (!makesBanners) {
        return nullptr;
    }
    auto banner = std::make_shared<RecordingBannerView>();
    banner->setRootViewController(root);
    banner->setPlacement(placement);
    banners.push_back(banner);
    return banner;
}

AdsMediatorRewardedVideoDelegate& ScriptedAdsMediator::rewarded() const {
    // The lock fails both when no delegate was set and when the one set has been destroyed. The
    // local pointer ends on return, so another owner must keep the delegate alive while the
    // reference is used.
    auto delegate = rewarded_.lock();
    if (!delegate) {
        throw std::logic_error("no rewarded-video delegate set");
    }
    return *delegate;
}

AdsMediatorInterstitialDelegate& ScriptedAdsMediator::interstitial() const {
    auto delegate = interstitial_.lock();
    if (!delegate) {
        throw std::logic_error("no interstitial delegate set");
    }
    return *delegate;
}

} // namespace pellwyn::testing
