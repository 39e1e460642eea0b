/*
 * Fills a screen's bundle from the world and carries out the requests screens make through it.
 * Services may be missing: counts then come from default remote settings, key changes and events
 * are dropped, and a video request fails unless the tweak grants it. Key counts are clamped at
 * zero before they are multiplied.
 */
#include "Sources/Common/ScreenServices.hpp"

#include "Sources/Services/AppWorld.hpp"
#include "Sources/Services/Tweaks.hpp"
#include "Utils/UtilsCore/Sources/Synchronized.hpp"

#include <algorithm>

namespace pellwyn {

ScreenServices ScreenServices::fromWorld() {
    return from(world());
}

ScreenServices ScreenServices::from(AppWorld& shared) {
    // The platform's loop is dereferenced for its notification center, so the world must already
    // have one.
    return {
        .appSettings = shared.settings.app,
        .remoteSettings = shared.settings.remote,
        .levels = shared.levels,
        .ads = shared.ads,
        .reachability = shared.reachability,
        .analytics = shared.analytics,
        .sounds = shared.sounds,
        .skipRewardedVideo = [] { return Tweaks::shared().boolValue(Tweaks::skipRewardedVideo()); },
        .random = std::make_shared<platform::SystemRandom>(),
        .loop = shared.appPlatform().loop,
        .applicationEvents = shared.appPlatform().loop->notificationCenter(),
    };
}

namespace {

RemoteSettings currentRemoteSettings(const std::shared_ptr<RemoteSettingsService>& service) {
    return service ? service->settings() : RemoteSettings{};
}

} // namespace

std::int64_t ScreenServices::keysPerVideo() const {
    return std::max<std::int64_t>(currentRemoteSettings(remoteSettings).keysPerVideo, 0);
}

std::int64_t ScreenServices::keysVideoMultiplier() const {
    return std::max<std::int64_t>(currentRemoteSettings(remoteSettings).keysVideoMultiplier, 0);
}

std::int64_t ScreenServices::multipliedKeys(std::int64_t keys) const {
    RemoteSettings clamped;
    // A local settings value carries the clamped multiplier: a remote multiplier of -2 with 5 keys
    // is worked out as 0 times 5.
    clamped.keysVideoMultiplier = keysVideoMultiplier();
    return clamped.multipliedKeys(std::max<std::int64_t>(keys, 0));
}

void ScreenServices::addKeys(std::int64_t count) const {
    if (!appSettings) {
        return;
    }
    // The lock belongs to the settings object and is held for the whole update, so other code
    // locking that object waits.
    synchronized(appSettings,
                 [&] { appSettings->update([count](AppSettings& settings) { settings.addKeys(count); }); });
}

void ScreenServices::track(const std::string& event, const std::string& parameter,
                           const std::string& value) const {
    if (analytics) {
        analytics->track(AnalyticsEvent::plain(event, {{parameter, value}}));
    }
}

void ScreenServices::requestRewardedVideo(const RewardedVideoPlacement& placement,
                                          const std::shared_ptr<ui::ViewController>& from,
                                          const RewardedVideoProvider::Completion& handler) const {
    using Result = RewardedVideoProvider::Result;
    // Asked before the ads layer, so the tweak works even without one. The handler runs before
    // this method returns.
    if (skipsRewardedVideo()) {
        handler(Result::watched);
        return;
    }
    // Only a request that did not start is answered here; a started one has its handler with the
    // ads layer.
    if (!ads || !ads->showRewardedVideo(placement, from, handler)) {
        handler(Result::failedToPresent);
    }
}

} // namespace pellwyn
