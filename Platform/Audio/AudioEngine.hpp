// The mixer behind the audio players: decodes files and plays clips on numbered channels.
#pragma once

#include "Platform/Audio/AudioClip.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class AudioEngine {
public:
    // Called once when a channel comes to its end by itself. It may run on any thread, the mixer's own
    // included, so it must only hand work over.
    using Finished = std::function<void()>;

    struct Loaded {
        std::shared_ptr<AudioClip> clip;
        std::string error;
    };

    virtual ~AudioEngine() = default;

    // Opens the output device; nothing on success, else why not. Opening an open engine does nothing.
    virtual std::optional<std::string> open() = 0;
    virtual bool isOpen() const = 0;

    // Decodes the whole file; an empty clip and the reason when it cannot.
    virtual Loaded load(const std::filesystem::path& path) = 0;
    // Opens the file to be decoded as it plays, for long music: its samples never sit in memory. The mixer
    // has one stream: asked while a stream plays, the file is decoded whole instead, so both are heard; a
    // stream played while another plays stops that one, without its finished callback.
    virtual Loaded stream(const std::filesystem::path& path) = 0;

    // Reserves a free channel, adding channels when every one is taken; -1 when the engine is closed.
    virtual int acquireChannel() = 0;
    // Silences the channel and gives it back; its finished callback is dropped, not called.
    virtual void releaseChannel(int channel) = 0;

    // Starts the clip from its beginning; `loops` extra passes (-1: forever). The callback is called
    // once when the channel ends by itself, never after halt or release.
    virtual bool play(int channel, std::shared_ptr<AudioClip> clip, int loops, Finished finished) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    // Stops the channel without calling its finished callback.
    virtual void halt(int channel) = 0;
    // 0…1.
    virtual void setVolume(int channel, float volume) = 0;
};

} // namespace platform
