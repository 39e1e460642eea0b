// The world's services as the game's screens reach them, handed to each screen so that a test can give it
// its own.
#pragma once

#include "Ads/AdsService.hpp"
#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Sources/Services/Levels/LevelsService.hpp"
#include "Sources/Services/Reachability/ReachabilityService.hpp"
#include "Sources/Services/Settings/AppSettingsService.hpp"
#include "Sources/Services/Settings/RemoteSettingsService.hpp"
#include "Sources/Services/Sound/SoundService.hpp"
#include "Utils/Analytics/Core/Sources/Analytics.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace pellwyn {

class AppWorld;

struct ScreenServices {
    std::shared_ptr<AppSettingsService> appSettings;
    std::shared_ptr<RemoteSettingsService> remoteSettings;
    std::shared_ptr<LevelsService> levels;
    std::shared_ptr<AdsService> ads;
    std::shared_ptr<ReachabilityService> reachability;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<SoundService> sounds;
    // The developer tweak that grants a rewarded video's reward without the video; read at each request.
    std::function<bool()> skipRewardedVideo;
    // The chances of the screens: the win popup's compliments, the board's decorations.
    std::shared_ptr<platform::RandomSource> random;
    // The main loop: where the screens take settings, progress and reports that arrive from other threads.
    // A screen that needs it refuses a bundle without one as it is made.
    std::shared_ptr<platform::RunLoop> loop;
    // Where the application's life is told (its coming termination among it).
    std::shared_ptr<platform::NotificationCenter> applicationEvents;

    // The world's services on its loop, the tweak store and the system's randomness.
    static ScreenServices from(AppWorld& world);
    // The same for the global world.
    static ScreenServices fromWorld();

    // Whether the tweak asks for rewards without videos (false when it is not wired).
    bool skipsRewardedVideo() const { return skipRewardedVideo && skipRewardedVideo(); }
    // Whether the network is known to be down (false without a reachability service).
    bool isUnreachable() const { return reachability && reachability->isUnreachable(); }
    // The remote settings' counts as read now, as the screens use them: never below zero.
    std::int64_t keysPerVideo() const;
    std::int64_t keysVideoMultiplier() const;
    // `keys` times the remote multiplier as read now, never below zero and never wrapping round.
    std::int64_t multipliedKeys(std::int64_t keys) const;
    // Adds (or with a negative count takes) keys under the app settings' lock, publishing and saving them;
    // the count stays within zero and the largest count.
    void addKeys(std::int64_t count) const;
    // Takes the key a hint costs, as `addKeys` does.
    void spendKey() const { addKeys(-1); }
    // Sends a plain event with the one parameter, when there is an analytics object.
    void track(const std::string& event, const std::string& parameter, const std::string& value) const;

    // Asks for a rewarded video shown from `screen`; `handle` hears the result while the screen lives. With
    // the tweak on the result is `watched` at once, without a video; a request the ads layer does not start
    // (it is busy, or there is none) is `failedToPresent` at once.
    template <typename Screen>
    void requestRewardedVideo(const RewardedVideoPlacement& placement, const std::shared_ptr<Screen>& screen,
                              void (Screen::*handle)(RewardedVideoProvider::Result)) const {
        requestRewardedVideo(
            placement, screen,
            [weak = std::weak_ptr<Screen>(screen), handle](RewardedVideoProvider::Result result) {
                if (auto alive = weak.lock()) {
                    ((*alive).*handle)(result);
                }
            });
    }
    void requestRewardedVideo(const RewardedVideoPlacement& placement,
                              const std::shared_ptr<ui::ViewController>& from,
                              const RewardedVideoProvider::Completion& handler) const;
};

} // namespace pellwyn
