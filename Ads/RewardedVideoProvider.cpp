/*
 * Drives a rewarded-video request through an AdRequestFlow, which gets this object as its steps
 * for checking, loading and presenting. state_ becomes Presented as soon as the video is handed to
 * the mediator, before any report that it is on screen. From then on the mediator's reports, a
 * declined show or the presentation timer ends the request. Reports that do not fit the current
 * state are logged but do not change it, so late or repeated ones do no harm to a later idle
 * state.
 */
#include "Ads/RewardedVideoProvider.hpp"

#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <array>
#include <utility>

namespace pellwyn {

namespace {

// The values resultFromString tries. A new Result needs an entry here as well as a case in
// toString, or its name would not be read back.
constexpr std::array results{
    RewardedVideoProvider::Result::watched,      RewardedVideoProvider::Result::closed,
    RewardedVideoProvider::Result::cancelled,    RewardedVideoProvider::Result::timeout,
    RewardedVideoProvider::Result::failedToLoad, RewardedVideoProvider::Result::failedToPresent,
};

} // namespace

std::string RewardedVideoProvider::toString(Result result) {
    switch (result) {
    case Result::watched:
        return "watched";
    case Result::closed:
        return "closed";
    case Result::cancelled:
        return "cancelled";
    case Result::timeout:
        return "timeout";
    case Result::failedToLoad:
        return "failedToLoad";
    case Result::failedToPresent:
        return "failedToPresent";
    }
    // Reached only by a value outside the enumeration.
    return "cancelled";
}

std::optional<RewardedVideoProvider::Result>
RewardedVideoProvider::resultFromString(const std::string& text) {
    for (auto result : results) {
        if (toString(result) == text) {
            return result;
        }
    }
    return std::nullopt;
}

std::shared_ptr<RewardedVideoProvider> RewardedVideoProvider::make(std::shared_ptr<AdsConfig> config,
                                                                   std::shared_ptr<AdsMediator> mediator,
                                                                   AdsRuntime runtime) {
    auto provider = std::shared_ptr<RewardedVideoProvider>(
        new RewardedVideoProvider(std::move(config), std::move(mediator), std::move(runtime)));
    // The steps are a private side of the provider, shared with its own ownership.
    provider->flow_.setSteps(
        std::shared_ptr<AdRequestSteps>(provider, static_cast<AdRequestSteps*>(provider.get())));
    return provider;
}

// flow_ is declared before runtime_, so runtime.loop is read before runtime is moved from;
// reordering the members would break this.
RewardedVideoProvider::RewardedVideoProvider(std::shared_ptr<AdsConfig> config,
                                             std::shared_ptr<AdsMediator> mediator, AdsRuntime runtime)
    : flow_(runtime.loop, AdRequestFlow<Result>::LoadingTime::endsWithLoad), config_(std::move(config)),
      mediator_(std::move(mediator)), runtime_(std::move(runtime)) {}

// Works only once a shared_ptr owns the provider, so make must have returned first.
void RewardedVideoProvider::bindDelegate() {
    mediator_->setRewardedVideoDelegate(weak_from_this());
}

void RewardedVideoProvider::preload(const RewardedVideoPlacement& placement) {
    // The load this causes reports while the state is still Unknown, so didLoad leaves the state
    // alone; a later request finds the video through isAdReady.
    if (isEnabled_ && std::holds_alternative<Unknown>(state_)) {
        mediator_->cacheRewardedVideo(placement.name);
    }
}

bool RewardedVideoProvider::show(const RewardedVideoPlacement& placement,
                                 const std::shared_ptr<ui::ViewController>& from, Completion completion) {
    if (!isEnabled_) {
        return false;
    }
    if (!isPresenting()) {
        // So that the request made here is the one that goes on.
        flow_.cancelWaiting();
    }
    // Tested again, not as an else, because a completion run by the cancelling may have put a
    // video on screen.
    if (isPresenting()) {
        // The video on screen keeps its request; this one cannot be presented.
        if (completion) {
            completion(Result::failedToPresent);
        }
        // True means the request was taken and answered: its completion has already run, before
        // show returns.
        return true;
    }
    flow_.start(placement.name, placement.allowedLoadingTime, from, std::move(completion));
    return true;
}

bool RewardedVideoProvider::cancel() {
    if (isPresenting()) {
        return false;
    }
    // Idle before the request ends, so a completion finds the provider free. True is answered even
    // when nothing was waiting.
    state_ = Unknown{};
    flow_.finish(Result::cancelled);
    return true;
}

bool RewardedVideoProvider::isAdReady(const std::string& placement) {
    return mediator_->isRewardedVideoReady(placement);
}

void RewardedVideoProvider::loadAd(const std::string& placement) {
    mediator_->cacheRewardedVideo(placement);
}

void RewardedVideoProvider::presentAd(const std::string& placement,
                                      const std::weak_ptr<ui::ViewController>& from) {
    auto controller = from.lock();
    if (!controller || !isEnabled_ || isPresenting() || !runtime_.applicationIsActive()) {
        // A screen that is gone cannot show the video either: the request ends here instead of waiting.
        flow_.finish(Result::failedToPresent);
        return;
    }
    const auto request = flow_.request();
    // Set before the call because the mediator may report inside it, and willDismiss, didFinish
    // and didFailToPresent act only on a Presented state. It also makes cancel refuse from here
    // on.
    state_ = Presented{false};
    // A network that takes the show but never puts the video up must not keep the request waiting.
    // Started first: the mediator may report the video on screen before its call returns.
    flow_.startPresentationTimer([this] { presentationTimedOut(); });
    const bool accepted = mediator_->showRewardedVideo(controller, placement);
    // If reports inside the call ended this request and another has begun, the timer and state
    // belong to the new one.
    if (accepted || flow_.request() != request) {
        return;
    }
    // Nothing follows a declined show, so the request ends now and the provider is free again.
    flow_.timer().stopPresentationTimer();
    // A didFailToPresent made inside the call has already ended the request and left the state
    // Unknown; this keeps it from being ended twice.
    if (isPresenting()) {
        state_ = Unknown{};
        flow_.finish(Result::failedToPresent);
    }
}

void RewardedVideoProvider::presentationTimedOut() {
    // The video may have ended by another path before the timer fired.
    if (!isPresenting()) {
        return;
    }
    softAssertionFailure("rewarded video was not presented");
    state_ = Unknown{};
    flow_.finish(Result::failedToPresent);
}

void RewardedVideoProvider::log(const char* message) const {
    if (config_->verbose()) {
        runtime_.print(message);
    }
}

void RewardedVideoProvider::didLoad() {
    log("rewarded video loaded");
    if (!std::holds_alternative<Loading>(state_)) {
        return;
    }
    // The state changes before the flow hears of the load, as presenting may follow from it and
    // sets the state again.
    state_ = Loaded{};
    flow_.loadEnded(true);
}

void RewardedVideoProvider::didFailToLoad() {
    log("rewarded video failed to load");
    if (!std::holds_alternative<Loading>(state_)) {
        return;
    }
    state_ = Unknown{};
    flow_.loadEnded(false);
}

void RewardedVideoProvider::willDismiss() {
    log("rewarded video will dismiss");
    flow_.timer().stopPresentationTimer();
    // Points into state_, so isWatched must be read before state_ is assigned.
    const auto* presented = std::get_if<Presented>(&state_);
    if (!presented) {
        return;
    }
    // A didFinish before this report gives watched; without one the result is closed.
    flow_.finish(presented->isWatched ? Result::watched : Result::closed);
    state_ = Unknown{};
}

void RewardedVideoProvider::didFinish() {
    log("rewarded video watched");
    flow_.timer().stopPresentationTimer();
    if (isPresenting()) {
        // Only records that the video was played through; the request stays open until
        // willDismiss.
        state_ = Presented{true};
    }
}

void RewardedVideoProvider::didFailToPresent() {
    log("rewarded video failed to present");
    flow_.timer().stopPresentationTimer();
    // Ignores a failure reported after the request was already ended, for example by the
    // presentation timer.
    if (!isPresenting()) {
        return;
    }
    flow_.finish(Result::failedToPresent);
    state_ = Unknown{};
}

void RewardedVideoProvider::didPresent() {
    log("rewarded video presented");
    // presentAd has already set Presented, so all that is left is to stop the timer that would end
    // the request as failedToPresent.
    flow_.timer().stopPresentationTimer();
}

void RewardedVideoProvider::didClick() {
    log("rewarded video clicked");
}

} // namespace pellwyn
