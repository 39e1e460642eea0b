#include "Ads/RewardedVideoProvider.hpp"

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
    if (isPresenting()) {
        // The video on screen keeps its request; this one cannot be presented.
        if (completion) {
            completion(Result::failedToPresent);
        }
        return true;
    }
    state_ = Unknown{};
    finish(Result::cancelled);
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

    auto continuation = [weakSelf, from, name](bool loaded) {
        auto self = weakSelf.lock();
        if (!self) {
            return;
        }
        self->timer_.stopLoadingTimer();
        if (!loaded) {
            self->finish(Result::failedToLoad);
            return;
        }
        self->present(name, from);
    };

    if (mediator_->isRewardedVideoReady(name)) {
        timer_.stopLoadingTimer();
        present(name, from);
    } else {
        state_ = Loading{};
        loadingCompletion_ = continuation;
        mediator_->cacheRewardedVideo(name);
    }

    timer_.startLoadingTimer(placement.allowedLoadingTime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self || self->isPresenting()) {
            return;
        }
        self->state_ = Unknown{};
        self->finish(Result::timeout);
    });
}

void RewardedVideoProvider::present(const std::string& placement,
                                    const std::weak_ptr<ui::ViewController>& from) {
    auto controller = from.lock();
    if (!controller || !isEnabled_ || isPresenting() || !runtime_.applicationIsActive()) {
        // A screen that is gone cannot show the video either: the request ends here instead of waiting.
        finish(Result::failedToPresent);
        return;
    }
    state_ = Presented{false};
    if (!mediator_->showRewardedVideo(controller, placement) && isPresenting()) {
        // Nothing follows a declined show, so the request ends now and the provider is free again.
        state_ = Unknown{};
        finish(Result::failedToPresent);
    }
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
    const auto* presented = std::get_if<Presented>(&state_);
    if (!presented) {
        return;
    }
    finish(presented->isWatched ? Result::watched : Result::closed);
    state_ = Unknown{};
}

void RewardedVideoProvider::didFinish() {
    log("rewarded video watched");
    if (isPresenting()) {
        state_ = Presented{true};
    }
}

void RewardedVideoProvider::didFailToPresent() {
    log("rewarded video failed to present");
    if (!isPresenting()) {
        return;
    }
    finish(Result::failedToPresent);
    state_ = Unknown{};
}

void RewardedVideoProvider::didPresent() {
    log("rewarded video presented");
}

void RewardedVideoProvider::didClick() {
    log("rewarded video clicked");
}

} // namespace pellwyn
