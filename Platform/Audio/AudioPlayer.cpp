/*
 * Turns play, pause, stop and fades into calls on the session's engine, holding a mixer channel
 * from a start until the sound stops, ends or the player goes. Its fields have no lock, so calls
 * belong on the run loop's thread, where fade steps run and the mixer's report of an end is
 * posted. Each start and stop raises pass_, and finished acts only on the current number. The
 * volume is stored as a fade between two values and worked out from the clock whenever it is
 * needed.
 */
#include "Platform/Audio/AudioPlayer.hpp"

#include "Platform/Core/Diagnostics.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<AudioPlayer> AudioPlayer::make(std::shared_ptr<AudioSession> session,
                                               const std::filesystem::path& file, bool streamed) {
    if (!session) {
        Diagnostics::report("cannot load sound", file.string() + ": no audio session");
        return nullptr;
    }
    auto loaded = streamed ? session->stream(file) : session->clip(file);
    if (!loaded.clip) {
        Diagnostics::report("cannot load sound", file.string() + ": " + loaded.error);
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot reach it. Ownership by a shared_ptr
    // is what makes weak_from_this work in play.
    return std::shared_ptr<AudioPlayer>(new AudioPlayer(std::move(session), std::move(loaded.clip), file));
}

std::shared_ptr<AudioPlayer> AudioPlayer::make(std::shared_ptr<AudioSession> session,
                                               const std::filesystem::path& file) {
    return make(std::move(session), file, false);
}

std::shared_ptr<AudioPlayer> AudioPlayer::makeStreaming(std::shared_ptr<AudioSession> session,
                                                        const std::filesystem::path& file) {
    return make(std::move(session), file, true);
}

AudioPlayer::AudioPlayer(std::shared_ptr<AudioSession> session, std::shared_ptr<AudioClip> clip,
                         std::filesystem::path file)
    : session_(std::move(session)), clip_(std::move(clip)), file_(std::move(file)) {}

AudioPlayer::~AudioPlayer() {
    releaseChannel();
}

void AudioPlayer::releaseChannel() {
    // -1 means no channel is held, so releasing twice is harmless, as when the destructor follows
    // stop.
    if (channel_ >= 0) {
        session_->engine().releaseChannel(channel_);
        channel_ = -1;
    }
}

bool AudioPlayer::play() {
    auto& engine = session_->engine();
    if (state_ == State::playing) {
        return true;
    }
    // Resuming keeps the pass number, so the end of the pass already under way is still accepted.
    if (state_ == State::paused && channel_ >= 0) {
        engine.resume(channel_);
        state_ = State::playing;
        return true;
    }
    if (channel_ < 0) {
        channel_ = engine.acquireChannel();
        if (channel_ < 0) {
            Diagnostics::report("cannot play sound", file_.string() + ": no free mixer channel");
            return false;
        }
    }
    // The mixer starts a clip at the volume its channel already has, perhaps left by an earlier
    // holder, so this player's volume must go in before play.
    applyVolume();
    const auto pass = ++pass_;
    // Both pointers are weak, so a callback held by the mixer keeps neither the player nor the
    // loop alive.
    std::weak_ptr<AudioPlayer> weakSelf = weak_from_this();
    std::weak_ptr<RunLoop> weakLoop = session_->loop();
    // The mixer reports the end on its own thread; only the run loop may touch the player.
    auto reported = [weakSelf, weakLoop, pass] {
        if (auto loop = weakLoop.lock()) {
            loop->post([weakSelf, pass] {
                if (auto self = weakSelf.lock()) {
                    self->finished(pass);
                }
            });
        }
    };
    if (!engine.play(channel_, clip_, loops_, std::move(reported))) {
        Diagnostics::report("cannot play sound", file_.string() + ": the mixer refused it");
        releaseChannel();
        state_ = State::stopped;
        return false;
    }
    state_ = State::playing;
    return true;
}

void AudioPlayer::pause() {
    if (state_ != State::playing) {
        return;
    }
    session_->engine().pause(channel_);
    state_ = State::paused;
}

void AudioPlayer::stop() {
    if (state_ == State::stopped) {
        return;
    }
    // A report of the end may already wait in the run loop. If pass 4 ended, stop makes the number
    // 5 and a new play 6, so the late finished(4) is ignored.
    ++pass_;
    releaseChannel();
    state_ = State::stopped;
}

void AudioPlayer::finished(std::uint64_t pass) {
    // A paused player still accepts the report, because the sound may have ended in the mixer just
    // before pause was called.
    if (pass != pass_ || state_ == State::stopped) {
        return;
    }
    // The channel is returned and the state set before the delegate is called, so the delegate can
    // start the player again from inside its callback.
    releaseChannel();
    state_ = State::stopped;
    if (auto delegate = delegate_.lock()) {
        delegate->audioPlayerDidFinishPlaying(*this);
    }
}

void AudioPlayer::setNumberOfLoops(int loops) {
    loops_ = std::max(loops, -1);
}

float AudioPlayer::volume() const {
    if (fadeDuration_ <= 0.0) {
        return fadeTo_;
    }
    // Half a second into a two-second fade from 1 to 0, progress is 0.25 and the volume 0.75. The
    // clamp holds the end value if the last timer step comes late.
    const double progress = std::clamp((session_->loop()->now() - fadeStart_) / fadeDuration_, 0.0, 1.0);
    return static_cast<float>(fadeFrom_ + (fadeTo_ - fadeFrom_) * progress);
}

void AudioPlayer::setVolume(float volume, double fadeDuration) {
    const float target = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // Must be read before the other fade fields change, as volume() is computed from them. A fade
    // that interrupts another thus starts from the level reached so far.
    fadeFrom_ = this->volume();
    fadeTo_ = target;
    fadeStart_ = session_->loop()->now();
    fadeDuration_ = std::isfinite(fadeDuration) ? std::max(fadeDuration, 0.0) : 0.0;
    // Ends the earlier fade's chain of steps, so that two chains never run side by side.
    fadeTimer_.cancel();
    applyVolume();
    if (fadeDuration_ > 0.0 && fadeFrom_ != fadeTo_) {
        scheduleFadeStep();
    } else {
        fadeDuration_ = 0.0;
    }
}

void AudioPlayer::scheduleFadeStep() {
    // The last step lands on the end of the fade. The handle belongs to the player and cancels the
    // timer when the player goes.
    const double left = fadeStart_ + fadeDuration_ - session_->loop()->now();
    fadeTimer_ = session_->loop()->schedule(std::clamp(left, 0.0, fadeStep), [this] {
        applyVolume();
        // A zero duration marks the fade as over; from then on volume() returns fadeTo_ without
        // asking the clock.
        if (session_->loop()->now() - fadeStart_ >= fadeDuration_) {
            fadeFrom_ = fadeTo_;
            fadeDuration_ = 0.0;
            return;
        }
        scheduleFadeStep();
    });
}

void AudioPlayer::applyVolume() {
    // Without a channel a fade still advances on the clock, and play hands over whatever value it
    // has reached.
    if (channel_ >= 0) {
        session_->engine().setVolume(channel_, volume());
    }
}

} // namespace platform
