// The game's sound service: plays sounds by the kinds switched on in the app settings, one audio player
// per file played, under a master volume, and keeps the players in line with the switches, the audio
// session and its interruptions.
#pragma once

#include "Platform/Audio/AudioPlayer.hpp"
#include "Platform/Audio/AudioSession.hpp"
#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Rx/DisposeBag.hpp"
#include "Platform/Sdk/HapticDevice.hpp"
#include "Sources/Services/Settings/AppSettingsService.hpp"
#include "Sources/Services/Sound/HapticService.hpp"
#include "Sources/Services/Sound/SoundService.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace pellwyn {

class SystemSoundService final : public SoundService,
                                 public platform::AudioPlayerDelegate,
                                 public std::enable_shared_from_this<SystemSoundService> {
public:
    // Where the app settings come from at the moment they are needed; they may be built after this
    // service. Without them the default settings hold.
    using SettingsSource = std::function<std::shared_ptr<AppSettingsService>()>;

    // Writing the master volume moves every player to its new volume over this many seconds.
    static constexpr double volumeFadeDuration = 0.5;

    struct Entry {
        std::shared_ptr<platform::AudioPlayer> player;
        SoundFile file;
    };

    // Players call back and notifications arrive on the session's run loop.
    SystemSoundService(std::shared_ptr<platform::AudioSession> session,
                       std::shared_ptr<sdk::HapticDevice> hapticDevice, SettingsSource settings);
    SystemSoundService(const SystemSoundService&) = delete;
    SystemSoundService& operator=(const SystemSoundService&) = delete;

    float volume() const override { return volume_; }
    // Stores the volume (clamped to 0…1) and fades every player to it; the players keep running.
    void setVolume(float volume) override;

    // Configures the session now and whenever the application becomes active, follows interruptions and
    // every change of the app settings.
    void start() override;

    // Haptics only while vibration is on; an effect file only while effects are on (otherwise no player
    // is made); a music file always gets a player, which plays or waits paused by the music switch.
    void play(const Sound& sound) override;

    // Ambient category now, activation on the loop's next turn: opening the device loads the mixer and its
    // decoders and starts the audio thread, which the screen being drawn does not need. A failure goes to
    // the debug log and sounds are still tried (a sound played before then opens the device itself).
    void configureSession();
    // "began" pauses every player, which stay paused whatever changes until "ended" resumes those whose
    // kind is on then; anything else is ignored.
    void sessionInterruption(const platform::Notification& notification);
    void audioPlayerDidFinishPlaying(platform::AudioPlayer& player) override;

    // Every player started and not yet finished, oldest first.
    const std::vector<Entry>& players() const { return players_; }
    HapticService& hapticService() { return hapticService_; }
    const std::shared_ptr<platform::AudioSession>& session() const { return session_; }

private:
    bool isOn(SoundType type) const;
    void playFile(const SoundFile& file);
    void updatePlayers();
    void pausePlayers();
    // Plays or pauses by the switch (never plays during an interruption); false when a one-shot effect is
    // done with and must be dropped.
    bool follow(const Entry& entry);

    float volume_ = 1.0f;
    // Between an interruption's start and its end, as the notifications told.
    bool interrupted_ = false;
    // An activation waits on the loop.
    bool activationPosted_ = false;
    std::vector<Entry> players_;
    std::shared_ptr<platform::AudioSession> session_;
    rx::DisposeBag disposeBag_;
    HapticService hapticService_;
    SettingsSource settings_;
    platform::ObserverToken didBecomeActive_;
    platform::ObserverToken interruption_;
};

} // namespace pellwyn
