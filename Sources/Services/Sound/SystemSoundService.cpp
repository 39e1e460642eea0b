/*
 * Keeps a list of audio players and puts each through one decision, follow, when it is created and
 * again whenever the volume, the app settings or the end of an interruption calls updatePlayers.
 * Haptic events bypass the list. The switches are read afresh at each decision, so a settings
 * change only has to trigger a new pass. The callbacks hold weak references and do not keep the
 * service alive; start and play therefore need an object already owned by a shared_ptr, or those
 * references would be empty.
 */
#include "Sources/Services/Sound/SystemSoundService.hpp"

#include "Utils/UtilsCore/Sources/DebugLog.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pellwyn {

SystemSoundService::SystemSoundService(std::shared_ptr<platform::AudioSession> session,
                                       std::shared_ptr<sdk::HapticDevice> hapticDevice,
                                       SettingsSource settings)
    : session_(std::move(session)), hapticService_(std::move(hapticDevice)), settings_(std::move(settings)) {}

void SystemSoundService::setVolume(float volume) {
    // The finite test comes first because clamp would let NaN through. 1.7 becomes 1, -0.2 becomes
    // 0, and NaN or an infinity becomes silence.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    updatePlayers();
}

void SystemSoundService::start() {
    std::weak_ptr<SystemSoundService> weakSelf = weak_from_this();
    auto& notifications = session_->loop()->notifications();
    didBecomeActive_ = notifications.observe(platform::AppNotification::didBecomeActive,
                                             [weakSelf](const platform::Notification&) {
                                                 if (auto self = weakSelf.lock()) {
                                                     self->configureSession();
                                                 }
                                             });
    interruption_ = notifications.observe(platform::AppNotification::audioInterruption,
                                          [weakSelf](const platform::Notification& notification) {
                                              if (auto self = weakSelf.lock()) {
                                                  self->sessionInterruption(notification);
                                              }
                                          });
    // The source is asked once here: the settings service must exist by now for later switch
    // changes to act at once on running players.
    if (auto settings = settings_ ? settings_() : nullptr) {
        settings->settingsRelay.asObservable()
            .distinctUntilChanged()
            .subscribe([weakSelf](const AppSettings&) {
                if (auto self = weakSelf.lock()) {
                    self->updatePlayers();
                }
            })
            .disposed(disposeBag_);
    }
    configureSession();
}

bool SystemSoundService::isOn(SoundType type) const {
    if (auto settings = settings_ ? settings_() : nullptr) {
        return settings->settingsRelay.value().isOn(type);
    }
    return AppSettings::defaultSettings().isOn(type);
}

void SystemSoundService::play(const Sound& sound) {
    if (const auto* haptic = std::get_if<HapticEvent>(&sound.value)) {
        if (isOn(SoundType::vibration)) {
            hapticService_.play(*haptic);
        }
        return;
    }
    const auto& file = std::get<SoundFile>(sound.value);
    switch (file.type) {
    case SoundType::fx:
        if (isOn(SoundType::fx)) {
            playFile(file);
        }
        break;
    case SoundType::music:
        playFile(file);
        break;
    // A file of this kind makes no sound; vibration is carried by haptic events.
    case SoundType::vibration:
        break;
    }
}

void SystemSoundService::playFile(const SoundFile& file) {
    // Nobody hears a one-shot sound while the output is taken, and it would only come late afterwards.
    if (interrupted_ && !file.loops) {
        return;
    }
    // Music is long and loops: it is decoded as it plays, never held whole in memory.
    auto player = !file.url                       ? nullptr
                  : file.type == SoundType::music ? platform::AudioPlayer::makeStreaming(session_, *file.url)
                                                  : platform::AudioPlayer::make(session_, *file.url);
    // Covers both a sound whose resource was not found and a file no player could be made for.
    if (!player) {
        softAssertionFailure("failed to create audio player");
        return;
    }
    Entry entry{player, file};
    player->setNumberOfLoops(file.loops ? -1 : 0);
    // Set before follow can start the player, so that the end of playback is reported and the
    // entry leaves the list.
    player->setDelegate(weak_from_this());
    // A file volume of 0.5 under a master volume of 0.8 plays at 0.4, without a fade since the
    // player has not started yet.
    player->setVolume(file.volume * volume_);
    if (follow(entry)) {
        players_.push_back(std::move(entry));
    }
}

// A player already running is not started again. A looping sound keeps its place even when play
// fails, so the next pass tries it again.
bool SystemSoundService::follow(const Entry& entry) {
    auto& player = *entry.player;
    if (isOn(entry.file.type)) {
        // Nothing starts now, but the entry stays listed so that the pass after the interruption
        // picks it up.
        if (interrupted_) {
            return true;
        }
        // A one-shot effect the mixer refused would never finish, so it would never leave the list.
        return player.isPlaying() || player.play() || entry.file.loops;
    }
    // An effect silenced by its switch would only come back stale when the switch goes on again.
    if (entry.file.type == SoundType::fx && !entry.file.loops) {
        player.stop();
        return false;
    }
    // What gets here is music or a looping effect with its switch off: it is paused rather than
    // stopped, and stays listed for the switch to come on again.
    if (player.isPlaying()) {
        player.pause();
    }
    return true;
}

void SystemSoundService::updatePlayers() {
    // The predicate does the work as well as the choosing: each entry gets its new volume, then is
    // played, paused or dropped. follow must not add or remove entries itself, as the list is
    // being compacted around it.
    std::erase_if(players_, [&](const Entry& entry) {
        entry.player->setVolume(entry.file.volume * volume_, volumeFadeDuration);
        return !follow(entry);
    });
}

void SystemSoundService::pausePlayers() {
    for (const auto& entry : players_) {
        entry.player->pause();
    }
}

void SystemSoundService::configureSession() {
    if (auto error = session_->setCategory(platform::AudioSession::Category::ambient)) {
        debugLog(*error);
        return;
    }
    // exchange returns the earlier flag, so several calls before the posted task runs share a
    // single activation.
    if (std::exchange(activationPosted_, true)) {
        return;
    }
    session_->loop()->post([weakSelf = weak_from_this()] {
        auto self = weakSelf.lock();
        if (!self) {
            return;
        }
        // Cleared before the attempt, so a later configureSession can post another activation even
        // if this one fails.
        self->activationPosted_ = false;
        if (auto error = self->session_->activate()) {
            debugLog(*error);
        }
    });
}

void SystemSoundService::sessionInterruption(const platform::Notification& notification) {
    const auto type = notification.info.find("type");
    if (type == notification.info.end()) {
        return;
    }
    if (type->second == "began") {
        interrupted_ = true;
        pausePlayers();
    } else if (type->second == "ended") {
        // The flag must drop before the pass, because follow starts nothing while it is set.
        interrupted_ = false;
        updatePlayers();
    }
}

void SystemSoundService::audioPlayerDidFinishPlaying(platform::AudioPlayer& player) {
    // The callback brings only a reference, so the entry is matched by the player's address; a
    // player no longer listed is ignored.
    const auto found = std::find_if(players_.begin(), players_.end(),
                                    [&](const Entry& entry) { return entry.player.get() == &player; });
    if (found == players_.end()) {
        return;
    }
    // The delegate is cleared while the entry still holds the player; the erase invalidates the
    // iterator.
    found->player->setDelegate({});
    players_.erase(found);
}

} // namespace pellwyn
