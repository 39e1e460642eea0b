/*
 * Imitates a mixer without making sound: each pass of a clip is one timer on the run loop, and its
 * expiry either starts the next pass or ends the playback and calls the finished callback. What a
 * channel shows to callers sits in channels_, its clip, callback and timer in timelines_; both are
 * indexed by channel number and must stay the same size. The engine has to be opened before
 * anything loads, plays or gets a channel. Opened paths are logged, split into streams and whole
 * loads.
 */
#include "Platform/Audio/RecordingAudioEngine.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

namespace platform {

namespace {

constexpr int initialChannels = 4;

class RecordedClip final : public AudioClip {
public:
    RecordedClip(std::filesystem::path file, double duration, bool streamed)
        : file_(std::move(file)), duration_(duration), streamed_(streamed) {}
    double duration() const override { return duration_; }
    const std::filesystem::path& file() const { return file_; }
    bool streamed() const { return streamed_; }
    // As CD-quality stereo would take when decoded whole.
    std::size_t byteSize() const override {
        // 44100 frames of 4 bytes make 176,400 bytes for a one-second clip; a streamed clip is
        // never held whole, so it counts as nothing.
        return streamed_ ? 0 : static_cast<std::size_t>(duration_ * 44100 * 4);
    }

private:
    std::filesystem::path file_;
    double duration_;
    bool streamed_;
};

} // namespace

RecordingAudioEngine::RecordingAudioEngine(std::shared_ptr<RunLoop> loop, double defaultDuration)
    : loop_(std::move(loop)), defaultDuration_(defaultDuration) {}

void RecordingAudioEngine::setDuration(const std::filesystem::path& file, double seconds) {
    // Looked up when a file is opened, so clips that already exist keep the duration they were
    // made with. The path must match the one given to load or stream.
    durations_[file] = seconds;
}

std::optional<std::string> RecordingAudioEngine::open() {
    if (open_) {
        return std::nullopt;
    }
    if (openFailure) {
        // Taking the reason out also clears it, so the failure happens once and the next open
        // succeeds.
        return std::exchange(openFailure, std::nullopt);
    }
    open_ = true;
    channels_.assign(initialChannels, Channel{});
    timelines_.resize(initialChannels);
    return std::nullopt;
}

AudioEngine::Loaded RecordingAudioEngine::load(const std::filesystem::path& path) {
    return opened(path, false);
}

AudioEngine::Loaded RecordingAudioEngine::stream(const std::filesystem::path& path) {
    // As the mixer: one stream, so a second one asked for while it plays is decoded whole.
    return opened(path, playingStream() < 0);
}

int RecordingAudioEngine::playingStream() const {
    for (size_t index = 0; index < timelines_.size(); ++index) {
        // A null clip fails the cast as well, so channels that have not played yet are skipped.
        const auto* playing = dynamic_cast<const RecordedClip*>(timelines_[index].clip.get());
        // A clip stays in its timeline after it ends or is halted, so the state has to be asked
        // too. A paused stream still counts as holding the stream.
        if (playing && playing->streamed() && channels_[index].state != State::idle) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

AudioEngine::Loaded RecordingAudioEngine::opened(const std::filesystem::path& path, bool streamed) {
    if (!open_) {
        return {nullptr, "the audio device is not open"};
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {nullptr, "no such file"};
    }
    // When the size cannot be read, file_size returns a huge number rather than 0, so the error is
    // tested as well.
    if (std::filesystem::file_size(path, error) == 0 || error) {
        return {nullptr, "cannot decode: empty file"};
    }
    (streamed ? streams_ : loads_).push_back(path);
    const auto found = durations_.find(path);
    return {std::make_shared<RecordedClip>(path, found != durations_.end() ? found->second : defaultDuration_,
                                           streamed),
            {}};
}

int RecordingAudioEngine::acquireChannel() {
    if (!open_) {
        return -1;
    }
    for (size_t index = 0; index < channels_.size(); ++index) {
        if (!channels_[index].reserved) {
            channels_[index].reserved = true;
            return static_cast<int>(index);
        }
    }
    // All channels are held: double both vectors together and hand out the first new one. With 4
    // held, they grow to 8 and channel 4 is returned.
    const auto first = channels_.size();
    channels_.resize(first * 2);
    timelines_.resize(first * 2);
    channels_[first].reserved = true;
    return static_cast<int>(first);
}

void RecordingAudioEngine::releaseChannel(int channel) {
    halt(channel);
    if (valid(channel)) {
        // Resets the volume to full and forgets the file along with the reservation, so the next
        // holder starts fresh.
        channels_[static_cast<size_t>(channel)] = Channel{};
        timelines_[static_cast<size_t>(channel)].clip.reset();
    }
}

bool RecordingAudioEngine::play(int channel, std::shared_ptr<AudioClip> clip, int loops, Finished finished) {
    // The cast gives null for a missing clip and for one made by another engine; both are refused
    // before the channel is disturbed.
    auto* recorded = dynamic_cast<RecordedClip*>(clip.get());
    if (!open_ || !valid(channel) || !recorded) {
        return false;
    }
    // Whatever played here stops without its finished callback being called.
    halt(channel);
    if (recorded->streamed()) {
        // As the mixer: one stream at a time.
        halt(playingStream());
    }
    auto& state = channels_[static_cast<size_t>(channel)];
    auto& timeline = timelines_[static_cast<size_t>(channel)];
    state.state = State::playing;
    // Any negative count means forever, kept as -1.
    state.loopsLeft = std::max(loops, -1);
    state.file = recorded->file();
    timeline.clip = std::move(clip);
    timeline.finished = std::move(finished);
    timeline.passDuration = timeline.clip->duration();
    startTimer(channel, timeline.passDuration);
    return true;
}

void RecordingAudioEngine::startTimer(int channel, double delay) {
    auto& timeline = timelines_[static_cast<size_t>(channel)];
    // Kept so that pause can work out how much of the pass is left.
    timeline.dueAt = loop_->now() + delay;
    // The handle lives in this engine, so the timer cannot outlive it.
    timeline.timer = loop_->schedule(delay, [this, channel] { passEnded(channel); });
}

void RecordingAudioEngine::passEnded(int channel) {
    auto& state = channels_[static_cast<size_t>(channel)];
    auto& timeline = timelines_[static_cast<size_t>(channel)];
    // With loops at 2 the clip runs three times: the first two expiries count down to 1 and 0 and
    // restart the timer, the third ends it. At -1 nothing is counted and it restarts each time.
    if (state.loopsLeft != 0) {
        if (state.loopsLeft > 0) {
            --state.loopsLeft;
        }
        startTimer(channel, timeline.passDuration);
        return;
    }
    state.state = State::idle;
    // The callback is taken out and the channel made idle before the call, because the callback
    // may play on this channel again and set a new one. It may also acquire a channel and so move
    // the vectors, which is why neither reference is used after it.
    auto finished = std::move(timeline.finished);
    timeline.finished = nullptr;
    if (finished) {
        finished();
    }
}

void RecordingAudioEngine::pause(int channel) {
    if (!valid(channel) || channels_[static_cast<size_t>(channel)].state != State::playing) {
        return;
    }
    auto& timeline = timelines_[static_cast<size_t>(channel)];
    // A pass due at 10.0 and paused at 9.4 keeps 0.6 seconds; the clamp covers a timer that is
    // already overdue.
    timeline.remaining = std::max(0.0, timeline.dueAt - loop_->now());
    timeline.timer.cancel();
    channels_[static_cast<size_t>(channel)].state = State::paused;
}

void RecordingAudioEngine::resume(int channel) {
    if (!valid(channel) || channels_[static_cast<size_t>(channel)].state != State::paused) {
        return;
    }
    channels_[static_cast<size_t>(channel)].state = State::playing;
    // Only the interrupted pass is shortened; passEnded starts any later ones with the full
    // passDuration.
    startTimer(channel, timelines_[static_cast<size_t>(channel)].remaining);
}

void RecordingAudioEngine::halt(int channel) {
    if (!valid(channel)) {
        return;
    }
    auto& timeline = timelines_[static_cast<size_t>(channel)];
    // Without this the old timer would still fire and end a pass of whatever plays here next.
    timeline.timer.cancel();
    timeline.finished = nullptr;
    channels_[static_cast<size_t>(channel)].state = State::idle;
}

void RecordingAudioEngine::setVolume(int channel, float volume) {
    if (valid(channel)) {
        channels_[static_cast<size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

RecordingAudioEngine::Channel RecordingAudioEngine::channel(int index) const {
    return valid(index) ? channels_[static_cast<size_t>(index)] : Channel{};
}

int RecordingAudioEngine::playingCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [](const Channel& c) { return c.state == State::playing; }));
}

int RecordingAudioEngine::reservedCount() const {
    return static_cast<int>(
        std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.reserved; }));
}

} // namespace platform
