/*
 * Carries an interstitial request from show to its result by giving an AdRequestFlow the steps to
 * check, load and present through the mediator. The mediator's reports come back through the
 * delegate methods, which move state_ and then tell the flow how loading or showing ended. canShow
 * guards both the start of a request and the moment of presenting, because the answer can change
 * while an ad loads. The provider must come from make, and bindDelegate must be called before
 * reports can reach it.
 */
#include "Ads/InterstitialProvider.hpp"

#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <utility>

namespace pellwyn {

std::string InterstitialProvider::toString(Result result) {
    switch (result) {
    case Result::failedToLoad:
        return "failedToLoad";
    case Result::cancelled:
        return "cancelled";
    case Result::timeout:
        return "timeout";
    case Result::watched:
        return "watched";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new case is left out.
    return "cancelled";
}

// Compares against toString, so the spelling lives in one place and must match exactly: "watched"
// gives Result::watched, "Watched" gives nullopt. A new Result must also be added to this list.
std::optional<InterstitialProvider::Result> InterstitialProvider::resultFromString(const std::string& text) {
    for (auto result : {Result::failedToLoad, Result::cancelled, Result::timeout, Result::watched}) {
        if (toString(result) == text) {
            return result;
        }
    }
    return std::nullopt;
}

std::shared_ptr<InterstitialProvider> InterstitialProvider::make(std::shared_ptr<AdsConfig> config,
                                                                 std::shared_ptr<AdsMediator> mediator,
                                                                 AdsRuntime runtime) {
    auto provider = std::shared_ptr<InterstitialProvider>(
        new InterstitialProvider(std::move(config), std::move(mediator), std::move(runtime)));
    // The steps are a private side of the provider, shared with its own ownership.
    provider->flow_.setSteps(
        std::shared_ptr<AdRequestSteps>(provider, static_cast<AdRequestSteps*>(provider.get())));
    return provider;
}

// flow_ is declared before runtime_ and so is initialized first; it reads runtime.loop before
// runtime is moved from. Keep that member order.
InterstitialProvider::InterstitialProvider(std::shared_ptr<AdsConfig> config,
                                           std::shared_ptr<AdsMediator> mediator, AdsRuntime runtime)
    : flow_(runtime.loop, AdRequestFlow<Result>::LoadingTime::endsWithShow), config_(std::move(config)),
      mediator_(std::move(mediator)), runtime_(std::move(runtime)) {}

// Needs a shared_ptr owner, so it cannot run in the constructor.
void InterstitialProvider::bindDelegate() {
    mediator_->setInterstitialDelegate(weak_from_this());
}

bool InterstitialProvider::canShow() {
    if (!isEnabled_) {
        return false;
    }
    // With a maxCount of 20, a count of 19 still passes and 20 refuses. Only the first reason that
    // applies is logged.
    if (timer().cooldowns() >= config_->maxCount()) {
        log("max interstitials count reached");
        return false;
    }
    if (timer().onCooldown()) {
        log("interstitial is on cooldown");
        return false;
    }
    if (isPresented()) {
        log("interstitial is already presented");
        return false;
    }
    return true;
}

bool InterstitialProvider::show(const InterstitialPlacement& placement,
                                const std::shared_ptr<ui::ViewController>& from, Completion completion) {
    if (!canShow() || !placement.isEnabled) {
        return false;
    }
    // So that the request made here is the one that goes on.
    flow_.cancelWaiting();
    // What those completions did may forbid a show now.
    if (flow_.isWaiting() || !canShow()) {
        // This refusal can come after an earlier request was already cancelled, so false does not
        // mean that nothing changed.
        return false;
    }
    flow_.start(placement.name, placement.allowedLoadingTime, from, std::move(completion));
    return true;
}

// Answers true even when no request is waiting.
bool InterstitialProvider::cancel(Result result) {
    if (isPresented()) {
        return false;
    }
    state_ = Unknown{};
    flow_.finish(result);
    return true;
}

void InterstitialProvider::preload(const InterstitialPlacement& placement) {
    if (isEnabled_ && std::holds_alternative<Unknown>(state_)) {
        mediator_->cacheInterstitial(placement.name);
    }
}

void InterstitialProvider::startCooldown() {
    // The length is read when the cooldown starts, so a changed setting counts from the next one.
    flow_.timer().startCooldown(config_->cooldown());
}

void InterstitialProvider::resetCooldown() {
    flow_.timer().resetCooldown();
}

bool InterstitialProvider::isAdReady(const std::string& placement) {
    return mediator_->isInterstitialReady(placement);
}

void InterstitialProvider::loadAd(const std::string& placement) {
    mediator_->cacheInterstitial(placement);
}

void InterstitialProvider::presentAd(const std::string& placement,
                                     const std::weak_ptr<ui::ViewController>& from) {
    auto controller = from.lock();
    // Asked again because the provider may have been disabled or a cooldown started since show.
    if (!controller || !canShow() || !mediator_->canShowInterstitial(placement)) {
        return;
    }
    const auto request = flow_.request();
    // The state follows the mediator's willPresent. A network that takes the show but never puts the
    // interstitial up must not keep the request waiting; started first, as the mediator may report the
    // interstitial on screen before its call returns.
    flow_.startPresentationTimer([this] { presentationTimedOut(); });
    const bool accepted = mediator_->showInterstitial(controller, placement);
    // Reports made inside the call may have ended this request and let a completion start another,
    // whose timers must be left alone.
    if (flow_.request() != request) {
        return;
    }
    if (accepted) {
        flow_.timer().stopLoadingTimer();
    } else {
        // After a refusal the loading timer keeps running, and it is what ends the request.
        flow_.timer().stopPresentationTimer();
    }
}

void InterstitialProvider::presentationTimedOut() {
    if (isPresented()) {
        return;
    }
    softAssertionFailure("interstitial was not presented");
    state_ = Unknown{};
    flow_.finish(Result::timeout);
}

void InterstitialProvider::log(const std::string& message) const {
    if (config_->verbose()) {
        runtime_.print(message);
    }
}

void InterstitialProvider::didLoad(bool precached) {
    log(std::string("interstitial did load, is precached: ") + (precached ? "true" : "false"));
    // A load asked for by preload reports while the state is Unknown and is ignored here; a later
    // request learns of that ad through isAdReady.
    if (!std::holds_alternative<Loading>(state_)) {
        return;
    }
    state_ = Loaded{precached};
    flow_.loadEnded(true);
}

void InterstitialProvider::didFailToLoad() {
    log("interstitial failed to load");
    if (!std::holds_alternative<Loading>(state_)) {
        return;
    }
    state_ = Unknown{};
    flow_.loadEnded(false);
}

void InterstitialProvider::willPresent() {
    log("interstitial will present");
    flow_.timer().stopPresentationTimer();
    // Set whatever the state was before; from here until didDismiss, canShow and cancel refuse.
    state_ = Presented{};
}

void InterstitialProvider::didDismiss() {
    log("interstitial dismissed");
    flow_.timer().stopPresentationTimer();
    state_ = Unknown{};
    // Started before the request ends, so a completion that calls show at once meets the cooldown.
    startCooldown();
    flow_.finish(Result::watched);
}

void InterstitialProvider::didClick() {
    log("interstitial tapped");
}

} // namespace pellwyn
