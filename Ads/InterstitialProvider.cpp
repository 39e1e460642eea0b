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
    return "cancelled";
}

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
    return std::shared_ptr<InterstitialProvider>(
        new InterstitialProvider(std::move(config), std::move(mediator), std::move(runtime)));
}

InterstitialProvider::InterstitialProvider(std::shared_ptr<AdsConfig> config,
                                           std::shared_ptr<AdsMediator> mediator, AdsRuntime runtime)
    : timer_(runtime.loop), config_(std::move(config)), mediator_(std::move(mediator)),
      runtime_(std::move(runtime)) {}

void InterstitialProvider::bindDelegate() {
    mediator_->setInterstitialDelegate(weak_from_this());
}

bool InterstitialProvider::canShow() {
    if (!isEnabled_) {
        return false;
    }
    if (timer_.cooldowns() >= config_->maxCount()) {
        log("max interstitials count reached");
        return false;
    }
    if (timer_.onCooldown()) {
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
    // The waiting request ends. Its completion may ask for another interstitial; that one is the waiting
    // request then and ends as well, so the request made here is the one that goes on.
    do {
        cancel(Result::cancelled);
    } while (completion_ && !isPresented());
    // What those completions did may forbid a show now.
    if (completion_ || !canShow()) {
        return false;
    }
    ++request_;
    completion_ = std::move(completion);
    loadAndShow(placement, from);
    return true;
}

bool InterstitialProvider::cancel(Result result) {
    if (isPresented()) {
        return false;
    }
    state_ = Unknown{};
    finish(result);
    return true;
}

void InterstitialProvider::preload(const InterstitialPlacement& placement) {
    if (isEnabled_ && std::holds_alternative<Unknown>(state_)) {
        mediator_->cacheInterstitial(placement.name);
    }
}

void InterstitialProvider::startCooldown() {
    timer_.startCooldown(config_->cooldown());
}

void InterstitialProvider::resetCooldown() {
    timer_.resetCooldown();
}

void InterstitialProvider::loadAndShow(const InterstitialPlacement& placement,
                                       std::weak_ptr<ui::ViewController> from) {
    const std::weak_ptr<InterstitialProvider> weakSelf = weak_from_this();
    const std::string name = placement.name;
    const auto request = request_;

    // Started before anything can end this request: a request made from its completion starts a timer of
    // its own, which this one must not replace afterwards. When nothing can be presented it stays, so the
    // request still ends (with a timeout).
    timer_.startLoadingTimer(placement.allowedLoadingTime, [weakSelf, request] {
        auto self = weakSelf.lock();
        if (!self || self->request_ != request || self->isPresented()) {
            return;
        }
        self->state_ = Unknown{};
        self->finish(Result::timeout);
    });

    if (mediator_->isInterstitialReady(name)) {
        present(name, from);
        return;
    }
    state_ = Loading{};
    loadingCompletion_ = [weakSelf, from, name, request](bool loaded) {
        auto self = weakSelf.lock();
        if (!self || self->request_ != request) {
            return;
        }
        if (!loaded) {
            self->timer_.stopLoadingTimer();
            self->finish(Result::failedToLoad);
            return;
        }
        self->present(name, from);
    };
    mediator_->cacheInterstitial(name);
}

void InterstitialProvider::present(const std::string& placement,
                                   const std::weak_ptr<ui::ViewController>& from) {
    auto controller = from.lock();
    if (!controller || !canShow() || !mediator_->canShowInterstitial(placement)) {
        return;
    }
    const auto request = request_;
    // The state follows the mediator's willPresent. A network that takes the show but never puts the
    // interstitial up must not keep the request waiting; started first, as the mediator may report the
    // interstitial on screen before its call returns.
    timer_.startPresentationTimer(AdsTimer::presentationTimeout, [weakSelf = weak_from_this(), request] {
        if (auto self = weakSelf.lock()) {
            self->presentationTimedOut(request);
        }
    });
    const bool accepted = mediator_->showInterstitial(controller, placement);
    if (request_ != request) {
        return;
    }
    if (accepted) {
        timer_.stopLoadingTimer();
    } else {
        timer_.stopPresentationTimer();
    }
}

void InterstitialProvider::presentationTimedOut(std::uint64_t request) {
    if (request_ != request || isPresented()) {
        return;
    }
    softAssertionFailure("interstitial was not presented");
    state_ = Unknown{};
    finish(Result::timeout);
}

void InterstitialProvider::finish(Result result) {
    if (auto completion = std::exchange(completion_, nullptr)) {
        completion(result);
    }
}

void InterstitialProvider::log(const std::string& message) const {
    if (config_->verbose()) {
        runtime_.print(message);
    }
}

void InterstitialProvider::didLoad(bool precached) {
    log(std::string("interstitial did load, is precached: ") + (precached ? "true" : "false"));
    if (!std::holds_alternative<Loading>(state_)) {
        return;
    }
    state_ = Loaded{precached};
    if (auto continuation = std::exchange(loadingCompletion_, nullptr)) {
        continuation(true);
    }
}

void InterstitialProvider::didFailToLoad() {
    log("interstitial failed to load");
    if (!std::holds_alternative<Loading>(state_)) {
        return;
    }
    state_ = Unknown{};
    if (auto continuation = std::exchange(loadingCompletion_, nullptr)) {
        continuation(false);
    }
}

void InterstitialProvider::willPresent() {
    log("interstitial will present");
    timer_.stopPresentationTimer();
    state_ = Presented{};
}

void InterstitialProvider::didDismiss() {
    log("interstitial dismissed");
    timer_.stopPresentationTimer();
    state_ = Unknown{};
    startCooldown();
    finish(Result::watched);
}

void InterstitialProvider::didClick() {
    log("interstitial tapped");
}

} // namespace pellwyn
