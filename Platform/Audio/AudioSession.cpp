/*
 * Stands between the players and the engine: opens the device on demand, hands out clips and posts
 * interruptions to the run loop. Decoded clips are kept in two layers: clips_ finds a living clip
 * by its path through a weak pointer, while recent_ owns the latest ones up to a byte limit, so
 * they survive between plays. Only the interruption flag is atomic; the two caches have no lock,
 * so calls to clip must not overlap.
 */
#include "Platform/Audio/AudioSession.hpp"

#include "Platform/Audio/SdlAudioEngine.hpp"
#include "Platform/Core/Diagnostics.hpp"

#include <algorithm>
#include <system_error>

namespace platform {

AudioSession::AudioSession(std::shared_ptr<AudioEngine> engine, std::shared_ptr<RunLoop> loop,
                           std::size_t cacheBytes)
    : engine_(std::move(engine)), loop_(std::move(loop)), cacheBytes_(cacheBytes) {}

std::shared_ptr<AudioSession> AudioSession::make(std::shared_ptr<AudioEngine> engine,
                                                 std::shared_ptr<RunLoop> loop, std::size_t cacheBytes) {
    // Falls back from the given loop to the main one and then to a manual one, so the rest of the
    // code can use loop_ without a null test.
    if (!loop) {
        loop = RunLoop::main();
    }
    if (!loop) {
        Diagnostics::report("audio session without a run loop", "players never hear that a sound ended");
        loop = RunLoop::makeManual();
    }
    return std::shared_ptr<AudioSession>(new AudioSession(std::move(engine), std::move(loop), cacheBytes));
}

std::shared_ptr<AudioSession> AudioSession::makeSystem(std::shared_ptr<RunLoop> loop) {
    return make(SdlAudioEngine::shared(), std::move(loop));
}

std::optional<std::string> AudioSession::setCategory(Category category) {
    category_ = category;
    return std::nullopt;
}

std::optional<std::string> AudioSession::activate() {
    return engine_->open();
}

bool AudioSession::isActive() const {
    return engine_->isOpen();
}

void AudioSession::beginInterruption() {
    // exchange returns the old value, so of several threads beginning at once only the one that
    // changed the flag posts.
    if (!interrupted_.exchange(true)) {
        postInterruption("began");
    }
}

void AudioSession::endInterruption() {
    if (interrupted_.exchange(false)) {
        postInterruption("ended");
    }
}

void AudioSession::postInterruption(const char* type) {
    // The task waits in the loop's own queue, where a strong pointer would make the loop keep
    // itself alive.
    std::weak_ptr<RunLoop> weakLoop = loop_;
    loop_->post([weakLoop, type = std::string(type)] {
        if (auto loop = weakLoop.lock()) {
            loop->notifications().post(Notification{AppNotification::audioInterruption, {{"type", type}}});
        }
    });
}

AudioEngine::Loaded AudioSession::clip(const std::filesystem::path& path) {
    if (auto failure = activate()) {
        return {nullptr, *failure};
    }
    std::error_code error;
    // Different spellings such as "a/./b" and "a/b" share one entry. This works on the text alone,
    // so links are not resolved.
    const auto key = path.lexically_normal();
    const auto modified = std::filesystem::last_write_time(key, error);
    const auto size = error ? 0 : std::filesystem::file_size(key, error);
    // Without a time and size, a cached clip cannot be shown to match the file, so the cache is
    // skipped and the engine's load gives the result.
    if (!error) {
        const auto found = clips_.find(key);
        if (found != clips_.end() && found->second.modified == modified && found->second.size == size) {
            if (auto cached = found->second.clip.lock()) {
                // Also takes back a clip that had dropped out of recent_ but was kept alive by a
                // player.
                keepRecent(cached);
                return {cached, {}};
            }
        }
    }
    auto loaded = engine_->load(key);
    if (loaded.clip && !error) {
        // A changed file replaces its entry, while players holding the old clip keep playing it.
        clips_[key] = CachedClip{loaded.clip, modified, size};
        keepRecent(loaded.clip);
    }
    // Entries whose clips are gone are dropped now and then, so the map stays small.
    std::erase_if(clips_, [](const auto& entry) { return entry.second.clip.expired(); });
    return loaded;
}

AudioEngine::Loaded AudioSession::stream(const std::filesystem::path& path) {
    if (auto failure = activate()) {
        return {nullptr, *failure};
    }
    return engine_->stream(path.lexically_normal());
}

void AudioSession::keepRecent(const std::shared_ptr<AudioClip>& clip) {
    const auto found = std::find(recent_.begin(), recent_.end(), clip);
    if (found != recent_.end()) {
        // Moves the list node itself, so the byte count stays as it is.
        recent_.splice(recent_.begin(), recent_, found);
        return;
    }
    // Adding a clip larger than the whole limit would push out all the others and then the clip
    // itself.
    if (clip->byteSize() > cacheBytes_) {
        return;
    }
    recent_.push_front(clip);
    recentBytes_ += clip->byteSize();
    // With a limit of 8 MiB and clips of 2 and 5 held, the 5 being the oldest, a new 3 makes 10;
    // dropping the 5 leaves 5. A dropped clip lives on while a player holds it.
    while (recentBytes_ > cacheBytes_ && !recent_.empty()) {
        recentBytes_ -= recent_.back()->byteSize();
        recent_.pop_back();
    }
}

} // namespace platform
