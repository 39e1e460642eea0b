// A silent mixer that keeps time on a run loop's clock and shows what each channel does; for tests and
// headless runs.
#pragma once

#include "Platform/Audio/AudioEngine.hpp"
#include "Platform/Core/RunLoop.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class RecordingAudioEngine final : public AudioEngine {
public:
    enum class State { idle, playing, paused };

    struct Channel {
        bool reserved = false;
        State state = State::idle;
        std::filesystem::path file;
        float volume = 1.0f;
        // Passes still to come after the current one; -1 forever.
        int loopsLeft = 0;
    };

    // Every clip lasts `defaultDuration` seconds unless told otherwise with setDuration.
    explicit RecordingAudioEngine(std::shared_ptr<RunLoop> loop, double defaultDuration = 1.0);

    // Files load when they exist and are not empty; an empty file stands for one that cannot be decoded.
    void setDuration(const std::filesystem::path& file, double seconds);
    // The next open fails with this reason (a machine without any audio output).
    std::optional<std::string> openFailure;

    std::optional<std::string> open() override;
    bool isOpen() const override { return open_; }
    Loaded load(const std::filesystem::path& path) override;
    Loaded stream(const std::filesystem::path& path) override;
    int acquireChannel() override;
    void releaseChannel(int channel) override;
    bool play(int channel, std::shared_ptr<AudioClip> clip, int loops, Finished finished) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void setVolume(int channel, float volume) override;

    const std::vector<Channel>& channels() const { return channels_; }
    // The channel as it stands; an idle, unreserved one for a number never handed out.
    Channel channel(int index) const;
    int playingCount() const;
    int reservedCount() const;
    // Files decoded whole so far, in order.
    const std::vector<std::filesystem::path>& loads() const { return loads_; }
    // Files opened as streams so far, in order.
    const std::vector<std::filesystem::path>& streams() const { return streams_; }

private:
    struct Timeline {
        Finished finished;
        std::shared_ptr<AudioClip> clip;
        double passDuration = 0.0;
        double dueAt = 0.0;
        double remaining = 0.0;
        TimerHandle timer;
    };

    bool valid(int channel) const { return channel >= 0 && channel < static_cast<int>(channels_.size()); }
    void startTimer(int channel, double delay);
    void passEnded(int channel);
    Loaded opened(const std::filesystem::path& path, bool streamed);
    // The channel a streamed clip plays or pauses on, -1 for none.
    int playingStream() const;

    std::shared_ptr<RunLoop> loop_;
    double defaultDuration_;
    std::map<std::filesystem::path, double> durations_;
    bool open_ = false;
    std::vector<Channel> channels_;
    std::vector<Timeline> timelines_;
    std::vector<std::filesystem::path> loads_;
    std::vector<std::filesystem::path> streams_;
};

} // namespace platform
