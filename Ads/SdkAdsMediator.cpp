/*
 * Turns the layer's ad requests into calls on one ad network object and carries that object's
 * reports back up. Requests go straight down: ad types become SDK flags, and a full-screen ad
 * passes a placement check before it is shown. Reports climb in steps: an SDK callback picks a
 * delegate method, a helper wraps it in work, and the main loop runs that work, looking up the
 * delegate at that moment. Interstitial and rewarded-video reports reach the mediator once
 * initialize has registered it; banners report to their own decorator instead.
 */
#include "Ads/SdkAdsMediator.hpp"

#include "Ads/SdkBannerViewDecorator.hpp"
#include "Platform/Core/Device.hpp"

#include <utility>

namespace pellwyn {

namespace {

sdk::AdNetworkAdType flag(AdType type) {
    switch (type) {
    case AdType::banner:
        return sdk::AdNetworkAdType::banner;
    case AdType::interstitial:
        return sdk::AdNetworkAdType::interstitial;
    case AdType::rewardedVideo:
        return sdk::AdNetworkAdType::rewardedVideo;
    }
    // Reached only by a value outside the three enumerators. The switch has no default, so a
    // compiler that checks enum switches can point out an enumerator added later.
    return sdk::AdNetworkAdType::banner;
}

} // namespace

// Ownership by a shared_ptr is a precondition of the rest: initialize calls shared_from_this and
// onMain calls weak_from_this. The private constructor makes this the way in, and is also why
// make_shared cannot be used here.
std::shared_ptr<SdkAdsMediator> SdkAdsMediator::make(std::shared_ptr<sdk::AdNetwork> network,
                                                     std::string apiKey,
                                                     std::shared_ptr<platform::RunLoop> mainLoop) {
    return std::shared_ptr<SdkAdsMediator>(
        new SdkAdsMediator(std::move(network), std::move(apiKey), std::move(mainLoop)));
}

SdkAdsMediator::SdkAdsMediator(std::shared_ptr<sdk::AdNetwork> network, std::string apiKey,
                               std::shared_ptr<platform::RunLoop> mainLoop)
    : apiKey_(std::move(apiKey)), network_(std::move(network)), mainLoop_(std::move(mainLoop)) {}

// Folds the list into one flag set, so {interstitial, rewardedVideo} becomes both flags joined. An
// empty list gives a default-constructed set.
sdk::AdNetworkAdTypes SdkAdsMediator::flags(const std::vector<AdType>& types) {
    sdk::AdNetworkAdTypes result;
    for (auto type : types) {
        result |= flag(type);
    }
    return result;
}

// Returns true when this call started the SDK. When the network already reports these types as
// initialised it returns false before touching anything, so a second call with other testing or
// logging settings does not apply them.
bool SdkAdsMediator::initialize(const AdsConfig& config) {
    const auto types = flags(config.adTypes());
    if (network_->isInitialized(types)) {
        return false;
    }
    network_->setTesting(config.testing());
    network_->setLogLevel(config.verbose() ? sdk::AdNetworkLogLevel::verbose
                                           : sdk::AdNetworkLogLevel::warning);
    // The order matters: autocaching is first turned off for all configured types, then on for the
    // chosen ones. With interstitial and rewardedVideo configured and rewardedVideo chosen,
    // interstitial ends up off; the other way round, both would.
    network_->setAutocache(false, types);
    network_->setAutocache(true, flags(config.autocacheTypes()));
    // The layer starts only after the player agreed to data sharing.
    network_->initialize(apiKey_, types, true);
    network_->setInterstitialDelegate(
        std::static_pointer_cast<sdk::AdNetworkInterstitialDelegate>(shared_from_this()));
    network_->setRewardedVideoDelegate(
        std::static_pointer_cast<sdk::AdNetworkRewardedVideoDelegate>(shared_from_this()));
    return true;
}

std::weak_ptr<AdsMediatorInterstitialDelegate> SdkAdsMediator::interstitialDelegate() const {
    return interstitialDelegate_;
}

void SdkAdsMediator::setInterstitialDelegate(std::weak_ptr<AdsMediatorInterstitialDelegate> delegate) {
    interstitialDelegate_ = std::move(delegate);
}

std::weak_ptr<AdsMediatorRewardedVideoDelegate> SdkAdsMediator::rewardedVideoDelegate() const {
    return rewardedVideoDelegate_;
}

void SdkAdsMediator::setRewardedVideoDelegate(std::weak_ptr<AdsMediatorRewardedVideoDelegate> delegate) {
    rewardedVideoDelegate_ = std::move(delegate);
}

// Readiness and caching go by ad type alone, so the placement is ignored here and in the cache
// calls. It counts in the canShow calls and when showing.
bool SdkAdsMediator::isInterstitialReady(const std::string&) {
    return network_->isReady(sdk::AdNetworkAdType::interstitial);
}

bool SdkAdsMediator::canShowInterstitial(const std::string& placement) {
    return network_->canShow(sdk::AdNetworkAdType::interstitial, placement);
}

bool SdkAdsMediator::showInterstitial(const std::shared_ptr<ui::ViewController>& from,
                                      const std::string& placement) {
    return show(sdk::AdNetworkAdType::interstitial, from, placement);
}

void SdkAdsMediator::cacheInterstitial(const std::string&) {
    network_->cache(sdk::AdNetworkAdType::interstitial);
}

bool SdkAdsMediator::isRewardedVideoReady(const std::string&) {
    return network_->isReady(sdk::AdNetworkAdType::rewardedVideo);
}

bool SdkAdsMediator::canShowRewardedVideo(const std::string& placement) {
    return network_->canShow(sdk::AdNetworkAdType::rewardedVideo, placement);
}

bool SdkAdsMediator::showRewardedVideo(const std::shared_ptr<ui::ViewController>& from,
                                       const std::string& placement) {
    return show(sdk::AdNetworkAdType::rewardedVideo, from, placement);
}

void SdkAdsMediator::cacheRewardedVideo(const std::string&) {
    network_->cache(sdk::AdNetworkAdType::rewardedVideo);
}

// False covers two cases: the placement check refused, so the SDK was not asked to show anything,
// or the SDK's own show returned false.
bool SdkAdsMediator::show(sdk::AdNetworkAdType type, const std::shared_ptr<ui::ViewController>& from,
                          const std::string& placement) {
    // The SDK shows only what the placement may show; a refusal is reported to no one.
    return network_->canShow(type, placement) && network_->show(type, placement, from);
}

ui::Size SdkAdsMediator::bannerSize() const {
    if (platform::Device::current().idiom == platform::DeviceIdiom::phone) {
        return {320, 50};
    }
    return {728, 90};
}

// The banner is created at the device's fixed size and set up fully before it is wrapped, because
// the decorator takes its frame from the banner's bounds. No ad is requested here: loadAd on the
// returned view does that.
std::shared_ptr<BannerView>
SdkAdsMediator::makeBanner(const std::shared_ptr<ui::ViewController>& rootViewController,
                           const std::optional<std::string>& placement) {
    auto bannerView = network_->makeBannerView(bannerSize());
    bannerView->setUsesSmartSizing(true);
    bannerView->setRootViewController(rootViewController);
    bannerView->setPlacement(placement);
    return SdkBannerViewDecorator::make(std::move(bannerView));
}

// Work receives the mediator as an argument so that callers need not capture this, which could
// dangle by the time the loop runs the work. Keep it so in new callers.
void SdkAdsMediator::onMain(std::function<void(SdkAdsMediator&)> work) {
    if (!mainLoop_) {
        return;
    }
    // Weak: the mediator holds the network, which holds the loop, so a report waiting in the loop's queue
    // must not hold the mediator.
    mainLoop_->post([weakSelf = weak_from_this(), work = std::move(work)] {
        // The locked pointer keeps the mediator alive until the work returns, even if the delegate
        // drops the last other reference during the call.
        if (auto self = weakSelf.lock()) {
            work(*self);
        }
    });
}

void SdkAdsMediator::toInterstitialDelegate(void (AdsMediatorInterstitialDelegate::*call)()) {
    // Only the member pointer is captured. The weak delegate is read inside the work, which keeps
    // it on the main thread; if the delegate is replaced between the SDK's report and the work,
    // the new one is told.
    onMain([call](SdkAdsMediator& self) {
        if (auto delegate = self.interstitialDelegate_.lock()) {
            ((*delegate).*call)();
        }
    });
}

void SdkAdsMediator::toRewardedVideoDelegate(void (AdsMediatorRewardedVideoDelegate::*call)()) {
    onMain([call](SdkAdsMediator& self) {
        if (auto delegate = self.rewardedVideoDelegate_.lock()) {
            ((*delegate).*call)();
        }
    });
}

void SdkAdsMediator::interstitialDidLoad(bool isPrecache) {
    // Posts its own work because the shared helper takes delegate methods without arguments, and
    // this one passes isPrecache on.
    onMain([isPrecache](SdkAdsMediator& self) {
        if (auto delegate = self.interstitialDelegate_.lock()) {
            delegate->didLoad(isPrecache);
        }
    });
}

void SdkAdsMediator::interstitialDidFailToLoad() {
    toInterstitialDelegate(&AdsMediatorInterstitialDelegate::didFailToLoad);
}

void SdkAdsMediator::interstitialWillPresent() {
    toInterstitialDelegate(&AdsMediatorInterstitialDelegate::willPresent);
}

void SdkAdsMediator::interstitialDidDismiss() {
    toInterstitialDelegate(&AdsMediatorInterstitialDelegate::didDismiss);
}

void SdkAdsMediator::interstitialDidClick() {
    toInterstitialDelegate(&AdsMediatorInterstitialDelegate::didClick);
}

void SdkAdsMediator::rewardedVideoDidLoad(bool) {
    toRewardedVideoDelegate(&AdsMediatorRewardedVideoDelegate::didLoad);
}

void SdkAdsMediator::rewardedVideoDidFailToLoad() {
    toRewardedVideoDelegate(&AdsMediatorRewardedVideoDelegate::didFailToLoad);
}

void SdkAdsMediator::rewardedVideoDidFailToPresent(const std::string&) {
    toRewardedVideoDelegate(&AdsMediatorRewardedVideoDelegate::didFailToPresent);
}

void SdkAdsMediator::rewardedVideoDidPresent() {
    toRewardedVideoDelegate(&AdsMediatorRewardedVideoDelegate::didPresent);
}

// The flag is dropped: the delegate gets the same willDismiss whether or not the video was watched
// to the end.
void SdkAdsMediator::rewardedVideoWillDismiss(bool) {
    toRewardedVideoDelegate(&AdsMediatorRewardedVideoDelegate::willDismiss);
}

// Amount and name of the reward stop here; the delegate learns just that the video finished.
void SdkAdsMediator::rewardedVideoDidFinish(double, const std::string&) {
    toRewardedVideoDelegate(&AdsMediatorRewardedVideoDelegate::didFinish);
}

void SdkAdsMediator::rewardedVideoDidClick() {
    toRewardedVideoDelegate(&AdsMediatorRewardedVideoDelegate::didClick);
}

} // namespace pellwyn
