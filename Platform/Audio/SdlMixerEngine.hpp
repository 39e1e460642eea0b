// The real mixer: SDL2_mixer on the process's one audio device, falling back to a silent device.
#pragma once

#include "Platform/Audio/AudioEngine.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlMixerEngine final : public AudioEngine {
public:
    // A process has one audio device, so every session shares the engine that any of them holds;
    // the device closes when the last holder lets go.
    static std::shared_ptr<SdlMixerEngine> shared();
    ~SdlMixerEngine() override;
    SdlMixerEngine(const SdlMixerEngine&) = delete;
    SdlMixerEngine& operator=(const SdlMixerEngine&) = delete;

    std::optional<std::string> open() override;
    bool isOpen() const override;
    Loaded load(const std::filesystem::path& path) override;
    Loaded stream(const std::filesystem::path& path) override;
    int acquireChannel() override;
    void releaseChannel(int channel) override;
    bool play(int channel, std::shared_ptr<AudioClip> clip, int loops, Finished finished) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void setVolume(int channel, float volume) override;

    // The SDL audio driver in use ("pulseaudio", "dummy", ...), empty while closed.
    std::string driverName() const;
    // Channels the mixer has now; grows as players need more.
    int channelCount() const;

private:
    SdlMixerEngine() = default;
    static void channelDone(int channel);
    static void musicDone();
    bool playStream(int channel, Mix_Music* music, std::shared_ptr<AudioClip> clip, int loops,
                    Finished finished);
    void setPaused(int channel, bool paused);
    // Whether the mixer's one music stream plays for the channel.
    bool isMusicChannel(int channel) const;
    std::optional<std::string> openDevice();
    bool valid(int channel) const;
    // Open, and the channel is one the mixer has.
    bool holds(int channel) const;

    struct Slot {
        bool reserved = false;
        Finished finished;
        std::shared_ptr<AudioClip> clip;
    };

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    bool open_ = false;
    // The channel the music stream plays for, -1 for none.
    int musicChannel_ = -1;
};

} // namespace platform
