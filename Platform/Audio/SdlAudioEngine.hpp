// The real mixer: our own AudioMixer on the process's one SDL audio device, falling back to a silent one.
#pragma once

#include "Platform/Audio/AudioEngine.hpp"
#include "Platform/Audio/AudioMixer.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class SdlAudioEngine final : public AudioEngine {
public:
    // A process has one audio device, so every session shares the engine that any of them holds;
    // the device closes when the last holder lets go.
    static std::shared_ptr<SdlAudioEngine> shared();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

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
    SdlAudioEngine() = default;
    // The device's callback.
    static void mixIntoDevice(void* engine, unsigned char* stream, int length);
    // The mixer once the device is open, else null; it lives as long as the engine.
    AudioMixer* mixer() const;
    // Opens the device on the driver SDL has started; the reason when it cannot.
    std::optional<std::string> openDevice();

    mutable std::mutex mutex_;
    std::unique_ptr<AudioMixer> mixer_;
    std::uint32_t device_ = 0;
};

} // namespace platform
