// The advertising layer's entry point: owns the three providers and the mediator, switches the layer on
// and off, starts the SDK, resets the interstitial cooldown in the background, and runs the game's
// rewarded-video and interstitial requests (sound off while a video is requested, cooldown and an
// analytics event after it).
#pragma once

#include "Ads/AdsAnalyticsEvents.hpp"
#include "Ads/AdsConfig.hpp"
#include "Ads/AdsLifecycle.hpp"
#include "Ads/AdsMediator.hpp"
#include "Ads/AdsRuntime.hpp"
#include "Ads/BannerProvider.hpp"
#include "Ads/InterstitialProvider.hpp"
#include "Ads/RewardedVideoProvider.hpp"
#include "Platform/Core/NotificationCenter.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pellwyn {

class AdsService final : public AdsLifecycle, public std::enable_shared_from_this<AdsService> {
public:
    // The world's services the game's requests reach; each may be empty.
    struct GameServices {
        // The sound service's master volume.
        std::function<void(float)> setVolume;
        // Logs through the world's analytics object.
        std::function<void(const AnalyticsEvent&)> track;
        // The reachability service's answer.
        std::function<bool()> isUnreachable;
    };

    // No SDK call is made here; every provider starts disabled.
    static std::shared_ptr<AdsService> make(std::shared_ptr<AdsConfig> config,
                                            std::shared_ptr<AdsMediator> mediator, AdsRuntime runtime = {},
                                            GameServices game = {});

    const std::shared_ptr<RewardedVideoProvider>& rewardedVideo() const { return rewardedVideo_; }
    const std::shared_ptr<InterstitialProvider>& interstitial() const { return interstitial_; }
    BannerProvider& banner() { return banner_; }
    const std::shared_ptr<AdsConfig>& config() const { return config_; }
    const std::shared_ptr<AdsMediator>& mediator() const { return mediator_; }

    // The game's root screen once it has set itself here (held weakly), a plain screen until then or once
    // it has gone. Never empty; nothing in the layer reads it.
    std::shared_ptr<ui::ViewController> sourceViewController() const;
    void setSourceViewController(const std::shared_ptr<ui::ViewController>& controller);

    // The layer's master switch, copied into the interstitial, rewarded-video and banner providers.
    bool isEnabled() const override { return isEnabled_; }
    void setEnabled(bool enabled) override;
    // Initialises the SDK, binds the providers as the mediator's delegates and resets the interstitial
    // cooldown whenever the application moves to the background.
    void start() override;
    void appDidEnterBackground();

    // Asks for a rewarded video with the sound off. False, with nothing done, while an interstitial or a
    // video is on screen, or when the provider refuses the request; otherwise the completion runs once,
    // after the sound is back. A request still waiting for its video ends with `cancelled` first.
    bool showRewardedVideo(const RewardedVideoPlacement& placement,
                           const std::shared_ptr<ui::ViewController>& from,
                           RewardedVideoProvider::Completion completion);
    // Asks for an interstitial unless one or a video is on screen; the outcome is only logged.
    void showInterstitial(const InterstitialPlacement& placement,
                          const std::shared_ptr<ui::ViewController>& from);

    // The "Result" of the analytics events: "Watched", "No Internet", "No Fill", ...
    static std::string resultText(RewardedVideoProvider::Result result, bool isUnreachable);
    static std::string resultText(InterstitialProvider::Result result, bool isUnreachable);

private:
    AdsService(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator, AdsRuntime runtime,
               GameServices game);

    static void rewardedVideoDidFinish(const std::weak_ptr<AdsService>& service, const GameServices& game,
                                       RewardedVideoProvider::Result result,
                                       const RewardedVideoProvider::Completion& completion,
                                       const std::string& placement);
    static bool isUnreachable(const GameServices& game);
    void setVolume(float volume) const;

    std::shared_ptr<InterstitialProvider> interstitial_;
    std::shared_ptr<RewardedVideoProvider> rewardedVideo_;
    BannerProvider banner_;
    std::weak_ptr<ui::ViewController> sourceViewController_;
    std::shared_ptr<ui::ViewController> plainSourceViewController_;
    bool isEnabled_ = false;
    std::shared_ptr<AdsConfig> config_;
    std::shared_ptr<AdsMediator> mediator_;
    AdsRuntime runtime_;
    GameServices game_;
    platform::ObserverToken backgroundObserver_;
    // How often an ended video request has given the sound back.
    std::uint64_t soundRestores_ = 0;
};

} // namespace pellwyn
