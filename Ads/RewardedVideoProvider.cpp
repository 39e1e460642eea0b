#include "Ads/RewardedVideoProvider.hpp"

#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <array>
#include <utility>

namespace pellwyn {

namespace {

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
    return std::shared_ptr<RewardedVideoProvider>(
        new RewardedVideoProvider(std::move(config), std::move(mediator), std::move(runtime)));
}

RewardedVideoProvider::RewardedVideoProvider(std::shared_ptr<AdsConfig> config,
                                             std::shared_ptr<AdsMediator> mediator, AdsRuntime runtime)
    : timer_(runtime.loop), config_(std::move(config)), mediator_(std::move(mediator)),
      runtime_(std::move(runtime)) {}

void RewardedVideoProvider::bindDelegate() {
    mediator_->setRewardedVideoDelegate(weak_from_this());
}

void RewardedVideoProvider::preload(const RewardedVideoPlacement& placement) {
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
        // The waiting request ends. Its completion may ask for another video; that one is the waiting
        // request then and ends as well, so the request made here is the one that goes on.
        do {
            state_ = Unknown{};
            finish(Result::cancelled);
        } while (completion_ && !isPresenting());
    }
    if (isPresenting()) {
        // The video on screen keeps its request; this one cannot be presented.
        if (completion) {
            completion(Result::failedToPresent);
        }
        return true;
    }
    ++request_;
    completion_ = std::move(completion);
    loadAndShow(placement, from);
    return true;
}

bool RewardedVideoProvider::cancel() {
    if (isPresenting()) {
        return false;
    }
    state_ = Unknown{};
    finish(Result::cancelled);
    return true;
}

void RewardedVideoProvider::loadAndShow(const RewardedVideoPlacement& placement,
                                        std::weak_ptr<ui::ViewController> from) {
    const std::weak_ptr<RewardedVideoProvider> weakSelf = weak_from_this();
    const std::string name = placement.name;
    const auto request = request_;

    // Started before anything can end this request: a request made from its completion starts a timer of
    // its own, which this one must not replace afterwards.
    timer_.startLoadingTimer(placement.allowedLoadingTime, [weakSelf, request] {
        auto self = weakSelf.lock();
        if (!self || self->request_ != request || self->isPresenting()) {
            return;
        }
        self->state_ = Unknown{};
        self->finish(Result::timeout);
    });

    if (mediator_->isRewardedVideoReady(name)) {
        present(name, from);
        return;
    }
    state_ = Loading{};
    loadingCompletion_ = [weakSelf, from, name, request](bool loaded) {
        auto self = weakSelf.lock();
        if (!self || self->request_ != request) {
            return;
        }
        self->timer_.stopLoadingTimer();
        if (!loaded) {
            self->finish(Result::failedToLoad);
            return;
        }
        self->present(name, from);
    };
    mediator_->cacheRewardedVideo(name);
}

void RewardedVideoProvider::present(const std::string& placement,
                                    const std::weak_ptr<ui::ViewController>& from) {
    auto controller = from.lock();
    if (!controller || !isEnabled_ || isPresenting() || !runtime_.applicationIsActive()) {
        // A screen that is gone cannot show the video either: the request ends here instead of waiting.
        finish(Result::failedToPresent);
        return;
    }
    const auto request = request_;
    state_ = Presented{false};
    // A network that takes the show but never puts the video up must not keep the request waiting.
    // Started first: the mediator may report the video on screen before its call returns.
    timer_.startPresentationTimer(AdsTimer::presentationTimeout, [weakSelf = weak_from_this(), request] {
        if (auto self = weakSelf.lock()) {
            self->presentationTimedOut(request);
        }
    });
    const bool accepted = mediator_->showRewardedVideo(controller, placement);
    if (accepted || request_ != request) {
        return;
    }
    // Nothing follows a declined show, so the request ends now and the provider is free again.
    timer_.stopPresentationTimer();
    if (isPresenting()) {
        state_ = Unknown{};
        finish(Result::failedToPresent);
    }
}

void RewardedVideoProvider::presentationTimedOut(std::uint64_t request) {
    if (request_ != request || !isPresenting()) {
        return;
    }
    softAssertionFailure("rewarded video was not presented");
    state_ = Unknown{};
    finish(Result::failedToPresent);
}

void RewardedVideoProvider::finish(Result result) {
    if (auto completion = std::exchange(completion_, nullptr)) {
        completion(result);
    }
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
    state_ = Loaded{};
    if (auto continuation = std::exchange(loadingCompletion_, nullptr)) {
        continuation(true);
    }
}

void RewardedVideoProvider::didFailToLoad() {
    log("rewarded video failed to load");
    if (!std::holds_alternative<Loading>(state_)) {
        return;
    }
    state_ = Unknown{};
    if (auto continuation = std::exchange(loadingCompletion_, nullptr)) {
        continuation(false);
    }
}

void RewardedVideoProvider::willDismiss() {
    log("rewarded video will dismiss");
    timer_.stopPresentationTimer();
    const auto* presented = std::get_if<Presented>(&state_);
    if (!presented) {
        return;
    }
    finish(presented->isWatched ? Result::watched : Result::closed);
    state_ = Unknown{};
}

void RewardedVideoProvider::didFinish() {
    log("rewarded video watched");
    timer_.stopPresentationTimer();
    if (isPresenting()) {
        state_ = Presented{true};
    }
}

void RewardedVideoProvider::didFailToPresent() {
    log("rewarded video failed to present");
    timer_.stopPresentationTimer();
    if (!isPresenting()) {
        return;
    }
    finish(Result::failedToPresent);
    state_ = Unknown{};
}

void RewardedVideoProvider::didPresent() {
    log("rewarded video presented");
    timer_.stopPresentationTimer();
}

void RewardedVideoProvider::didClick() {
    log("rewarded video clicked");
}

} // namespace pellwyn
