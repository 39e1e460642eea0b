/*
 * Runs the game's full-screen ad requests over two providers that share one mediator,
 * configuration and runtime. A request is turned away while an ad is on screen; otherwise it goes
 * to its provider with a completion that logs the outcome. For videos that completion also gives
 * the sound back and starts the interstitial cooldown. The completions hold the service weakly and
 * carry their own copy of the game's hooks, so sound and analytics still work once the service has
 * gone.
 */
#include "Ads/AdsService.hpp"

#include "Platform/UI/ViewController.hpp"

#include <utility>

namespace pellwyn {

// The constructor is private, so every service starts out owned by a shared_ptr, which
// `weak_from_this` relies on; std::make_shared could not reach that constructor.
std::shared_ptr<AdsService> AdsService::make(std::shared_ptr<AdsConfig> config,
                                             std::shared_ptr<AdsMediator> mediator, AdsRuntime runtime,
                                             GameServices game) {
    return std::shared_ptr<AdsService>(
        new AdsService(std::move(config), std::move(mediator), std::move(runtime), std::move(game)));
}

// The providers take copies of the parameters before `config_`, `mediator_` and `runtime_` move
// from them. Members initialise in declaration order, so moving those fields above the providers
// in the class would hand the providers emptied pointers.
AdsService::AdsService(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator,
                       AdsRuntime runtime, GameServices game)
    : interstitial_(InterstitialProvider::make(config, mediator, runtime)),
      rewardedVideo_(RewardedVideoProvider::make(config, mediator, runtime)), banner_(mediator),
      plainSourceViewController_(std::make_shared<ui::ViewController>()), config_(std::move(config)),
      mediator_(std::move(mediator)), runtime_(std::move(runtime)), game_(std::move(game)) {}

std::shared_ptr<ui::ViewController> AdsService::sourceViewController() const {
    auto source = sourceViewController_.lock();
    return source ? source : plainSourceViewController_;
}

void AdsService::setSourceViewController(const std::shared_ptr<ui::ViewController>& controller) {
    sourceViewController_ = controller;
}

void AdsService::setEnabled(bool enabled) {
    isEnabled_ = enabled;
    interstitial_->setEnabled(enabled);
    rewardedVideo_->setEnabled(enabled);
    banner_.setEnabled(enabled);
}

void AdsService::start() {
    mediator_->initialize(*config_);
    interstitial_->bindDelegate();
    rewardedVideo_->bindDelegate();
    if (const auto& loop = runtime_.loop) {
        // The handler holds the service weakly, so listening does not prolong its life and a
        // notification that arrives after its end does nothing.
        backgroundObserver_ =
            loop->notifications().observe(platform::AppNotification::didEnterBackground,
                                          [weak = weak_from_this()](const platform::Notification&) {
                                              if (auto self = weak.lock()) {
                                                  self->appDidEnterBackground();
                                              }
                                          });
    }
}

void AdsService::appDidEnterBackground() {
    interstitial_->resetCooldown();
}

// An empty hook counts as reachable, so a failed load is then logged as "No Fill".
bool AdsService::isUnreachable(const GameServices& game) {
    // Asked only when a load failed: the answer tells a missing connection from a missing ad.
    return game.isUnreachable && game.isUnreachable();
}

// No earlier volume is remembered: giving the sound back means setting 1.
void AdsService::setVolume(float volume) const {
    if (game_.setVolume) {
        game_.setVolume(volume);
    }
}

bool AdsService::showRewardedVideo(const RewardedVideoPlacement& placement,
                                   const std::shared_ptr<ui::ViewController>& from,
                                   RewardedVideoProvider::Completion completion) {
    if (interstitial_->isPresented() || rewardedVideo_->isPresenting()) {
        return false;
    }
    if (rewardedVideo_->isEnabled()) {
        // The request still waiting ends now, so that its restored sound cannot undo this one's silence.
        rewardedVideo_->cancel();
    }
    setVolume(0);
    // Read after the cancel above, so that sound given back during it is not mistaken for a
    // restore made inside `show`.
    const auto restoresBefore = soundRestores_;
    // Shared on the heap because the completion may run inside `show`, while this function still
    // needs the answer, or long after this function has returned.
    auto waiting = std::make_shared<bool>(true);
    const bool started =
        rewardedVideo_->show(placement, from,
                             [weak = weak_from_this(), game = game_, completion = std::move(completion),
                              name = placement.name, waiting](RewardedVideoProvider::Result result) {
                                 *waiting = false;
                                 rewardedVideoDidFinish(weak, game, result, completion, name);
                             });
    if (!started) {
        // A refused request reports nothing, so the sound must come back here.
        setVolume(1);
        return false;
    }
    // A request that a cancelled one's completion made was ended by this one and gave the sound back;
    // this one, still waiting, keeps the game silent.
    if (*waiting && soundRestores_ != restoresBefore) {
        // For example, with the counter at 3 before `show`, a nested request that ends inside it
        // makes 4 and leaves the volume at 1, so it is set to 0 again. Had this request itself
        // ended inside `show`, `waiting` would be false and the sound would stay on.
        setVolume(0);
    }
    return true;
}

// Static, with the hooks passed in, so it works without a living service. The sound returns before
// the completion runs, because the completion may request another video; restoring afterwards
// would break that request's silence.
void AdsService::rewardedVideoDidFinish(const std::weak_ptr<AdsService>& service, const GameServices& game,
                                        RewardedVideoProvider::Result result,
                                        const RewardedVideoProvider::Completion& completion,
                                        const std::string& placement) {
    if (game.setVolume) {
        game.setVolume(1);
    }
    if (auto self = service.lock()) {
        ++self->soundRestores_;
    }
    if (completion) {
        completion(result);
    }
    // Locked afresh, since the completion may have released the last owner of the service. The
    // cooldown is asked for whatever the outcome, `cancelled` and `failedToLoad` included.
    if (auto self = service.lock()) {
        self->interstitial_->startCooldown();
    }
    if (game.track) {
        game.track(rewardedVideoResult(
            placement, resultText(result, result == RewardedVideoProvider::Result::failedToLoad &&
                                              isUnreachable(game))));
    }
}

void AdsService::showInterstitial(const InterstitialPlacement& placement,
                                  const std::shared_ptr<ui::ViewController>& from) {
    if (interstitial_->isPresented() || rewardedVideo_->isPresenting()) {
        return;
    }
    // Unlike a video request, this one leaves the sound alone and does not cancel a waiting
    // request itself.
    interstitial_->show(
        placement, from,
        [weak = weak_from_this(), game = game_, placement](InterstitialProvider::Result result) {
            // Every outcome asks for a preload of the same placement, a failure too. Without the
            // service that step is skipped, but the event is still logged.
            if (auto self = weak.lock()) {
                self->interstitial_->preload(placement);
            }
            if (game.track) {
                const bool unreachable =
                    result == InterstitialProvider::Result::failedToLoad && isUnreachable(game);
                game.track(interstitialResult(placement.name, resultText(result, unreachable)));
            }
        });
}

// `isUnreachable` matters only for `failedToLoad`. The switch has no default, so a compiler can
// warn about an outcome added without a text; the last return serves values outside the enum.
std::string AdsService::resultText(RewardedVideoProvider::Result result, bool isUnreachable) {
    using Result = RewardedVideoProvider::Result;
    switch (result) {
    case Result::watched:
        return "Watched";
    case Result::closed:
        return "Closed";
    case Result::cancelled:
        return "Cancelled";
    case Result::timeout:
        return "Timeout";
    case Result::failedToLoad:
        return isUnreachable ? "No Internet" : "No Fill";
    case Result::failedToPresent:
        return "Failed To Present";
    }
    return "Cancelled";
}

// Shares its texts with the video outcomes, so both events can be compared by "Result".
std::string AdsService::resultText(InterstitialProvider::Result result, bool isUnreachable) {
    using Result = InterstitialProvider::Result;
    switch (result) {
    case Result::watched:
        return "Watched";
    case Result::cancelled:
        return "Cancelled";
    case Result::timeout:
        return "Timeout";
    case Result::failedToLoad:
        return isUnreachable ? "No Internet" : "No Fill";
    }
    return "Cancelled";
}

} // namespace pellwyn
