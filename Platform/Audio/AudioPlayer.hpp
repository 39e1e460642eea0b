// Plays one sound file: play, pause, stop, loops, and a volume that can fade on the run loop's clock.
#pragma once

#include "Platform/Audio/AudioSession.hpp"
#include "Platform/Core/RunLoop.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace platform {

class AudioPlayer;

class AudioPlayerDelegate {
public:
    virtual ~AudioPlayerDelegate() = default;
    // The sound came to its end by itself (never after stop); called on the session's run loop.
    virtual void audioPlayerDidFinishPlaying(AudioPlayer& player) = 0;
};

class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
public:
    // How often a fading volume is handed to the mixer.
    static constexpr double fadeStep = 1.0 / 60.0;

    // Decodes the whole file (or shares a clip already decoded). A missing or undecodable file is
    // reported through Diagnostics and gives no player.
    static std::shared_ptr<AudioPlayer> make(std::shared_ptr<AudioSession> session,
                                             const std::filesystem::path& file);
    // Streams the file as it plays (long music), otherwise as `make`.
    static std::shared_ptr<AudioPlayer> makeStreaming(std::shared_ptr<AudioSession> session,
                                                      const std::filesystem::path& file);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Starts from the beginning, or resumes where pause left it. False when the mixer refused.
    bool play();
    // Holds the position; play resumes from it.
    void pause();
    // Silences the sound and goes back to its beginning; the delegate hears nothing.
    void stop();
    bool isPlaying() const { return state_ == State::playing; }

    // Extra passes after the first: 0 plays once, -1 loops until stopped. Takes effect at the next start
    // from the beginning.
    void setNumberOfLoops(int loops);
    int numberOfLoops() const { return loops_; }

    // 0…1, mid-fade included: the value at the run loop's current time.
    float volume() const;
    // Moves the volume to `volume` (clamped to 0…1) linearly over `fadeDuration` seconds, starting from
    // the volume of this moment; 0 sets it at once.
    void setVolume(float volume, double fadeDuration = 0.0);

    void setDelegate(std::weak_ptr<AudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<AudioPlayerDelegate> delegate() const { return delegate_.lock(); }

    const std::filesystem::path& file() const { return file_; }
    // Length of one pass in seconds.
    double duration() const { return clip_->duration(); }

private:
    enum class State { stopped, playing, paused };

    static std::shared_ptr<AudioPlayer> make(std::shared_ptr<AudioSession> session,
                                             const std::filesystem::path& file, bool streamed);
    AudioPlayer(std::shared_ptr<AudioSession> session, std::shared_ptr<AudioClip> clip,
                std::filesystem::path file);
    void releaseChannel();
    void applyVolume();
    void scheduleFadeStep();
    void finished(std::uint64_t pass);

    std::shared_ptr<AudioSession> session_;
    std::shared_ptr<AudioClip> clip_;
    std::filesystem::path file_;
    std::weak_ptr<AudioPlayerDelegate> delegate_;
    State state_ = State::stopped;
    int channel_ = -1;
    int loops_ = 0;
    // Each start from the beginning gets a new number, so a late report of an earlier pass is ignored.
    std::uint64_t pass_ = 0;

    float fadeFrom_ = 1.0f;
    float fadeTo_ = 1.0f;
    double fadeStart_ = 0.0;
    double fadeDuration_ = 0.0;
    TimerHandle fadeTimer_;
};

} // namespace platform
