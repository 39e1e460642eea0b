// The program's claim on the sound output: activation, interruptions, and the decoded clips players share.
#pragma once

#include "Platform/Audio/AudioEngine.hpp"
#include "Platform/Core/RunLoop.hpp"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class AudioSession : public std::enable_shared_from_this<AudioSession> {
public:
    // How the program's sound sits with other programs' sound. A desktop mixes every program's output,
    // so the category is kept for callers to read back and changes nothing audible.
    enum class Category { ambient, playback };

    // Recently played clips stay decoded up to this many bytes, so short effects are not decoded again
    // on every play; longer ones live as long as a player holds them.
    static constexpr std::size_t defaultCacheBytes = 8u << 20;

    // Interruptions are posted to `loop`'s notifications (the main run loop when none is given); players
    // made in this session call back there.
    static std::shared_ptr<AudioSession> make(std::shared_ptr<AudioEngine> engine,
                                              std::shared_ptr<RunLoop> loop = nullptr,
                                              std::size_t cacheBytes = defaultCacheBytes);
    // The machine's audio device on the main run loop.
    static std::shared_ptr<AudioSession> makeSystem(std::shared_ptr<RunLoop> loop = RunLoop::main());

    AudioSession(const AudioSession&) = delete;
    AudioSession& operator=(const AudioSession&) = delete;

    // Nothing on success, else why not.
    std::optional<std::string> setCategory(Category category);
    Category category() const { return category_; }

    // Opens the output device; nothing on success, else why not. Activating again does nothing.
    std::optional<std::string> activate();
    bool isActive() const;

    // Another claim on the sound output started or ended (a call, a lost device). Each change is posted
    // once, from any thread, as AppNotification::audioInterruption with info "type" = "began" / "ended".
    void beginInterruption();
    void endInterruption();
    bool isInterrupted() const { return interrupted_; }

    // The decoded clip of a file, shared with every player of the same unchanged file. Activates the
    // session first when needed.
    AudioEngine::Loaded clip(const std::filesystem::path& path);
    // The file opened to be decoded as it plays, never shared nor kept. Activates the session first.
    AudioEngine::Loaded stream(const std::filesystem::path& path);

    AudioEngine& engine() const { return *engine_; }
    const std::shared_ptr<RunLoop>& loop() const { return loop_; }

private:
    AudioSession(std::shared_ptr<AudioEngine> engine, std::shared_ptr<RunLoop> loop, std::size_t cacheBytes);
    void postInterruption(const char* type);
    void keepRecent(const std::shared_ptr<AudioClip>& clip);

    struct CachedClip {
        std::weak_ptr<AudioClip> clip;
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
    };

    std::shared_ptr<AudioEngine> engine_;
    std::shared_ptr<RunLoop> loop_;
    Category category_ = Category::ambient;
    std::atomic<bool> interrupted_{false};
    std::map<std::filesystem::path, CachedClip> clips_;
    std::list<std::shared_ptr<AudioClip>> recent_;
    std::size_t recentBytes_ = 0;
    std::size_t cacheBytes_;
};

} // namespace platform
