// Numbered channels summed into one output: decoded clips shared by any number of channels and one stream
// decoded as it plays, each with its loops, pause and volume. The device's thread calls mix.
#pragma once

#include "Platform/Audio/AudioClip.hpp"
#include "Platform/Audio/AudioEngine.hpp"
#include "Platform/Audio/MixFormat.hpp"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class DecodedClip;
class StreamedClip;

class AudioMixer {
public:
    static constexpr int initialChannels = 16;
    // Frames mixed in one go; longer requests are mixed in several.
    static constexpr std::size_t blockFrames = 1024;

    explicit AudioMixer(MixFormat format);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const MixFormat& format() const { return format_; }
    int channelCount() const;
    // Whether the one stream plays (or waits paused) on some channel.
    bool streaming() const;

    // As AudioEngine's.
    int acquireChannel();
    void releaseChannel(int channel);
    // A DecodedClip in this mixer's format or a StreamedClip; anything else is refused.
    bool play(int channel, std::shared_ptr<AudioClip> clip, int loops, AudioEngine::Finished finished);
    void pause(int channel);
    // Comes back in over one block rather than with a click.
    void resume(int channel);
    void halt(int channel);
    // Clamped to 0…1; a playing channel moves to it over one block, so the change makes no click.
    void setVolume(int channel, float volume);

    // Writes `frames` interleaved frames: every playing channel summed, kept within -1…1. Channels that end
    // here call their finished callbacks before it returns, with the mixer locked: they must only hand work
    // over, never call back into the mixer.
    void mix(float* out, std::size_t frames);

private:
    struct Slot {
        bool reserved = false;
        // Started and not yet ended or halted; a paused channel stays active.
        bool active = false;
        bool paused = false;
        std::shared_ptr<AudioClip> clip;
        const DecodedClip* decoded = nullptr;
        StreamedClip* streamed = nullptr;
        // Frames played of the current pass.
        std::size_t position = 0;
        // Passes still to come after this one; -1 forever.
        int loopsLeft = 0;
        // The volume asked for and the one the last mix call ended on.
        float volume = 1.0f;
        float gain = 1.0f;
        AudioEngine::Finished finished;
    };

    bool valid(int channel) const;
    // Silences the channel and forgets its callback; the mixer's lock is held.
    void stopLocked(Slot& slot, int channel);
    void mixBlock(float* out, std::size_t frames);
    // Adds up to `frames` frames of the slot; false when the slot came to its end.
    bool mixSlot(Slot& slot, float* out, std::size_t frames);
    // Adds `count` frames of `source` at the slot's gain ramp, frame `first` of `total` in this block.
    void add(float* out, const float* source, std::size_t count, std::size_t first, std::size_t total,
             const Slot& slot) const;

    const MixFormat format_;
    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    // The channel the stream plays on, -1 for none.
    int streamChannel_ = -1;
    // Room for one block of a stream, kept so that mixing allocates nothing.
    std::vector<float> streamBlock_;
    std::vector<AudioEngine::Finished> ended_;
};

} // namespace platform
