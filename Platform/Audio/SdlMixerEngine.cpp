/*
 * Plays sounds through SDL_mixer, which is loaded at run time through a table of function
 * pointers. Whole clips play on numbered mixer channels and streamed files on the single music
 * stream, which musicChannel_ ties to one of those numbers. Each number has a slot with its
 * reservation, clip and finished callback, guarded by mutex_. When a sound ends, SDL_mixer calls
 * channelDone or musicDone, which find the live engine through a global pointer and take the
 * callback from its slot. The engine must be opened first, as that loads the library and installs
 * those two functions.
 */
#include "Platform/Audio/SdlMixerEngine.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/SharedLibrary.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

namespace platform {

namespace {

constexpr int initialMixerChannels = 16;

// SDL_mixer and its decoders (a dozen libraries) load when the sound device first opens, after the first
// frame, instead of with the program.
struct MixerLibrary {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_ChannelFinished) channelFinished = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_MusicDuration) musicDuration = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_HookMusicFinished) hookMusicFinished = nullptr;
    std::string error;

    // Null, with the reason in `problem`, when SDL_mixer cannot be loaded.
    static const MixerLibrary* get(std::string& problem) {
        // Filled once, on the first call, and kept for the whole process; a failed load is
        // remembered too, so later calls report the same reason without trying again.
        static const MixerLibrary api = [] {
            MixerLibrary made;
            // Static, so the library object outlives the lambda that copies its function addresses
            // out.
            static SharedLibrary library({"libSDL2_mixer-2.0.so.0"});
            const bool bound =
                library.bind(made.init, "Mix_Init") && library.bind(made.quit, "Mix_Quit") &&
                library.bind(made.openAudioDevice, "Mix_OpenAudioDevice") &&
                library.bind(made.closeAudio, "Mix_CloseAudio") &&
                library.bind(made.allocateChannels, "Mix_AllocateChannels") &&
                library.bind(made.channelFinished, "Mix_ChannelFinished") &&
                library.bind(made.loadWavRw, "Mix_LoadWAV_RW") &&
                library.bind(made.freeChunk, "Mix_FreeChunk") &&
                library.bind(made.querySpec, "Mix_QuerySpec") &&
                library.bind(made.playChannelTimed, "Mix_PlayChannelTimed") &&
                library.bind(made.pause, "Mix_Pause") && library.bind(made.resume, "Mix_Resume") &&
                library.bind(made.haltChannel, "Mix_HaltChannel") &&
                library.bind(made.volume, "Mix_Volume") && library.bind(made.loadMusic, "Mix_LoadMUS") &&
                library.bind(made.freeMusic, "Mix_FreeMusic") &&
                library.bind(made.musicDuration, "Mix_MusicDuration") &&
                library.bind(made.playMusic, "Mix_PlayMusic") &&
                library.bind(made.pauseMusic, "Mix_PauseMusic") &&
                library.bind(made.resumeMusic, "Mix_ResumeMusic") &&
                library.bind(made.haltMusic, "Mix_HaltMusic") &&
                library.bind(made.volumeMusic, "Mix_VolumeMusic") &&
                library.bind(made.hookMusicFinished, "Mix_HookMusicFinished");
            if (!bound) {
                made.error = "no sound library (" + library.error() + ")";
                // Binding stops at the first missing function, when init is usually set already.
                // Clearing it marks the whole table as unusable, since init is the one field
                // checked below.
                made.init = nullptr;
            }
            return made;
        }();
        if (!api.init) {
            problem = api.error;
            return nullptr;
        }
        return &api;
    }
};

// Only called once the device is open, so the library is there.
const MixerLibrary& mixer() {
    std::string ignored;
    return *MixerLibrary::get(ignored);
}

// Owns a chunk decoded whole into the device's format. Freeing it goes through the mixer, so the
// last owner must not let go while holding a lock that the mixer's callbacks need.
class MixerClip final : public AudioClip {
public:
    MixerClip(Mix_Chunk* chunk, double bytesPerSecond) : chunk_(chunk), bytesPerSecond_(bytesPerSecond) {}
    ~MixerClip() override { mixer().freeChunk(chunk_); }
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;

    // Length in bytes over bytes per second: 88,200 bytes at 176,400 per second last 0.5 seconds.
    double duration() const override { return bytesPerSecond_ > 0 ? chunk_->alen / bytesPerSecond_ : 0.0; }
    std::size_t byteSize() const override { return chunk_->alen; }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
    double bytesPerSecond_;
};

// A file the mixer decodes as it plays, on its one music stream.
class MixerStream final : public AudioClip {
public:
    explicit MixerStream(Mix_Music* music) : music_(music) {}
    ~MixerStream() override { mixer().freeMusic(music_); }
    MixerStream(const MixerStream&) = delete;
    MixerStream& operator=(const MixerStream&) = delete;

    // SDL_mixer answers with a negative number when it cannot tell the length; that becomes 0.
    double duration() const override { return std::max(0.0, mixer().musicDuration(music_)); }
    std::size_t byteSize() const override { return 0; }
    Mix_Music* music() const { return music_; }

private:
    Mix_Music* music_;
};

// SDL_mixer reports finished channels through one plain function; it reaches the live engine here.
std::mutex& engineMutex() {
    // Guards both globals below. Where this and an engine's mutex_ are held together, this one is
    // taken first; taking them the other way round could deadlock.
    static std::mutex mutex;
    return mutex;
}

SdlMixerEngine*& currentEngine() {
    static SdlMixerEngine* engine = nullptr;
    return engine;
}

std::weak_ptr<SdlMixerEngine>& sharedEngine() {
    // Weak, so this global does not keep the engine and its device alive once the last holder is
    // gone.
    static std::weak_ptr<SdlMixerEngine> engine;
    return engine;
}

} // namespace

std::shared_ptr<SdlMixerEngine> SdlMixerEngine::shared() {
    // Held across the check and the creation, so two threads asking at once get the same engine.
    std::lock_guard lock(engineMutex());
    auto engine = sharedEngine().lock();
    if (!engine) {
        engine = std::shared_ptr<SdlMixerEngine>(new SdlMixerEngine);
        sharedEngine() = engine;
    }
    return engine;
}

SdlMixerEngine::~SdlMixerEngine() {
    {
        // From here on the mixer's callbacks find no engine. Taking the lock also waits for a
        // callback that is using this one right now.
        std::lock_guard lock(engineMutex());
        if (currentEngine() == this) {
            currentEngine() = nullptr;
        }
    }
    if (!open_) {
        return;
    }
    std::vector<Slot> slots;
    {
        std::lock_guard lock(mutex_);
        // Moved out under the lock but cleared later without it, because freeing a clip calls into
        // the mixer.
        slots.swap(slots_);
    }
    // Silence everything before the clips go: the music first, then all channels at once, which is
    // what -1 means to the mixer.
    mixer().hookMusicFinished(nullptr);
    mixer().haltMusic();
    mixer().haltChannel(-1);
    slots.clear(); // frees the clips while the mixer still knows them
    mixer().channelFinished(nullptr);
    mixer().closeAudio();
    mixer().quit();
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::optional<std::string> SdlMixerEngine::openDevice() {
    // The frequency and channel count may come back different from what is asked, so load queries
    // the real format instead of assuming this one.
    if (mixer().openAudioDevice(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024, nullptr,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        return std::string(SDL_GetError());
    }
    return std::nullopt;
}

std::optional<std::string> SdlMixerEngine::open() {
    if (open_) {
        return std::nullopt;
    }
    std::string problem;
    // This has to succeed before any call to mixer(), which dereferences the table without a
    // check.
    if (!MixerLibrary::get(problem)) {
        return problem;
    }
    bool silent = false;
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // No usable driver at all, or SDL_AUDIODRIVER names one that is not there: the dummy driver still
        // keeps time, so every sound path runs. Only an overriding hint wins over the variable.
        why = SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // The override was needed only for this one start; left in place it would also steer any
        // later start of the audio subsystem.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!started) {
            return std::string("no audio driver: ") + SDL_GetError();
        }
        silent = true;
    }
    // The result is not checked, so a missing decoder does not keep the device from opening.
    mixer().init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);
    auto failure = openDevice();
    if (failure && !silent) {
        // A driver without a device (a sound server with no output): swap in the dummy driver.
        why = *failure;
        // These calls swap the driver beneath SDL's count of subsystem users, which still stands
        // from SDL_InitSubSystem, so a single SDL_QuitSubSystem balances it later. If the dummy
        // driver does not start, failure keeps the first driver's reason.
        SDL_AudioQuit();
        if (SDL_AudioInit("dummy") == 0) {
            silent = true;
            failure = openDevice();
        }
    }
    if (failure) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return "cannot open the audio device: " + *failure;
    }
    if (silent) {
        const char* variable = SDL_getenv("SDL_AUDIODRIVER");
        // Someone who asked for the dummy driver expects silence, so only an unwanted fallback is
        // reported.
        if (!variable || std::string(variable) != "dummy") {
            Diagnostics::report("no audio output", why + "; sounds play silently");
        }
    }
    // The mixer's channel numbers double as indexes into slots_, so both start at the same size.
    mixer().allocateChannels(initialMixerChannels);
    {
        std::lock_guard lock(mutex_);
        slots_.assign(initialMixerChannels, Slot{});
        open_ = true;
    }
    {
        std::lock_guard lock(engineMutex());
        // Set before the two hooks are installed, so that they have an engine to find.
        currentEngine() = this;
    }
    mixer().channelFinished(&SdlMixerEngine::channelDone);
    mixer().hookMusicFinished(&SdlMixerEngine::musicDone);
    return std::nullopt;
}

bool SdlMixerEngine::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

std::string SdlMixerEngine::driverName() const {
    if (!isOpen()) {
        return {};
    }
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

int SdlMixerEngine::channelCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(slots_.size());
}

AudioEngine::Loaded SdlMixerEngine::load(const std::filesystem::path& path) {
    if (!isOpen()) {
        return {nullptr, "the audio device is not open"};
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {nullptr, "no such file"};
    }
    // The 1 tells the loader to close the file itself, whether or not decoding works.
    Mix_Chunk* chunk = mixer().loadWavRw(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) {
        return {nullptr, std::string("cannot decode: ") + SDL_GetError()};
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The loader has converted the chunk to the device's format, so the device's figures give its
    // length. 16-bit stereo at 44100 Hz makes 44100 * 2 * 2 = 176,400 bytes per second.
    mixer().querySpec(&frequency, &format, &channels);
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return {std::make_shared<MixerClip>(chunk, bytesPerSecond), {}};
}

AudioEngine::Loaded SdlMixerEngine::stream(const std::filesystem::path& path) {
    if (!isOpen()) {
        return {nullptr, "the audio device is not open"};
    }
    if (std::lock_guard lock(mutex_); musicChannel_ >= 0) {
        return load(path);
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {nullptr, "no such file"};
    }
    Mix_Music* music = mixer().loadMusic(path.c_str());
    if (!music) {
        return {nullptr, std::string("cannot decode: ") + SDL_GetError()};
    }
    return {std::make_shared<MixerStream>(music), {}};
}

bool SdlMixerEngine::isMusicChannel(int channel) const {
    std::lock_guard lock(mutex_);
    // musicChannel_ is -1 while no stream plays, so without the first test a channel of -1 would
    // match it.
    return channel >= 0 && channel == musicChannel_;
}

bool SdlMixerEngine::valid(int channel) const {
    // Reads slots_ without locking, so the caller must hold mutex_.
    return channel >= 0 && channel < static_cast<int>(slots_.size());
}

int SdlMixerEngine::acquireChannel() {
    int grown = 0;
    {
        std::lock_guard lock(mutex_);
        if (!open_) {
            return -1;
        }
        for (size_t index = 0; index < slots_.size(); ++index) {
            if (!slots_[index].reserved) {
                slots_[index].reserved = true;
                return static_cast<int>(index);
            }
        }
        // With 16 channels all held this asks for 32, and channel 16 is the one handed out below.
        grown = static_cast<int>(std::max<size_t>(slots_.size() * 2, initialMixerChannels));
    }
    // Every channel is held: double them. The mixer takes its own lock, so ours is not held here.
    const int count = mixer().allocateChannels(grown);
    std::lock_guard lock(mutex_);
    // Read again, because slots_ may have changed while the lock was released.
    const auto first = slots_.size();
    // Unless the mixer now has more channels than there are slots, there is no new one to hand
    // out.
    if (count <= static_cast<int>(first)) {
        return -1;
    }
    slots_.resize(static_cast<size_t>(count));
    slots_[first].reserved = true;
    return static_cast<int>(first);
}

void SdlMixerEngine::releaseChannel(int channel) {
    // Stops the sound first, so the mixer is done with the clip before the slot gives it up.
    halt(channel);
    std::shared_ptr<AudioClip> clip;
    {
        std::lock_guard lock(mutex_);
        if (!valid(channel)) {
            return;
        }
        slots_[static_cast<size_t>(channel)].reserved = false;
        clip = std::move(slots_[static_cast<size_t>(channel)].clip);
    }
    // The clip may be freed here, outside our lock: freeing takes the mixer's.
}

bool SdlMixerEngine::play(int channel, std::shared_ptr<AudioClip> clip, int loops, Finished finished) {
    if (auto* stream = dynamic_cast<MixerStream*>(clip.get())) {
        // The raw music pointer stays good because the clip that owns it travels along in the same
        // call.
        return playStream(channel, stream->music(), std::move(clip), loops, std::move(finished));
    }
    auto* mixerClip = dynamic_cast<MixerClip*>(clip.get());
    if (!mixerClip) {
        return false;
    }
    // Clears the old callback before the new sound starts, so the old one is not reported as
    // finished.
    halt(channel);
    std::shared_ptr<AudioClip> previous;
    {
        std::lock_guard lock(mutex_);
        if (!open_ || !valid(channel)) {
            return false;
        }
        auto& slot = slots_[static_cast<size_t>(channel)];
        // The old clip is carried out of the locked block and let go when the function returns,
        // since freeing it calls into the mixer.
        previous = std::exchange(slot.clip, clip);
        // Stored before playback starts: a very short sound could end on the mixer's thread before
        // the call below returns.
        slot.finished = std::move(finished);
    }
    // The mixer counts repeats after the first pass, just as loops does, so 0 plays once; the
    // final -1 sets no time limit.
    if (mixer().playChannelTimed(channel, mixerClip->chunk(), std::max(loops, -1), -1) < 0) {
        std::lock_guard lock(mutex_);
        // The caller learns of the failure from the result, so the callback must not be left
        // behind to fire later.
        slots_[static_cast<size_t>(channel)].finished = nullptr;
        return false;
    }
    return true;
}

// Starts a file on the one music stream, taking it from whichever channel had it. A loops value of
// 0 becomes 1 pass and 2 becomes 3, while any negative value becomes -1, which repeats without
// end.
bool SdlMixerEngine::playStream(int channel, Mix_Music* music, std::shared_ptr<AudioClip> clip, int loops,
                                Finished finished) {
    halt(channel);
    int previous = -1;
    {
        std::lock_guard lock(mutex_);
        if (!open_ || !valid(channel)) {
            return false;
        }
        // The stream playing stops without its callback: the mixer has one.
        previous = std::exchange(musicChannel_, -1);
        if (valid(previous)) {
            slots_[static_cast<size_t>(previous)].finished = nullptr;
        }
    }
    // musicChannel_ is already -1 here, so when the halt triggers musicDone it finds no channel to
    // report. It is called without our lock, which musicDone takes.
    mixer().haltMusic();
    {
        std::lock_guard lock(mutex_);
        auto& slot = slots_[static_cast<size_t>(channel)];
        slot.clip = std::move(clip);
        slot.finished = std::move(finished);
        // Set before the music starts, so that an immediate end already finds its channel.
        musicChannel_ = channel;
    }
    // The mixer counts passes, 1 for a single one.
    if (mixer().playMusic(music, loops < 0 ? -1 : loops + 1) != 0) {
        std::lock_guard lock(mutex_);
        slots_[static_cast<size_t>(channel)].finished = nullptr;
        // Frees the music stream again, or later calls would take this channel for one that is
        // playing it.
        musicChannel_ = -1;
        return false;
    }
    return true;
}

void SdlMixerEngine::pause(int channel) {
    setPaused(channel, true);
}

void SdlMixerEngine::resume(int channel) {
    setPaused(channel, false);
}

void SdlMixerEngine::setPaused(int channel, bool paused) {
    // The mixer takes -1 for every channel; only a channel of ours may be touched. It takes its own lock,
    // so ours is not held while calling it.
    if (!holds(channel)) {
        return;
    }
    // A streamed clip makes no sound on its numbered mixer channel, so it has to be paused through
    // the music functions.
    if (isMusicChannel(channel)) {
        paused ? mixer().pauseMusic() : mixer().resumeMusic();
    } else {
        paused ? mixer().pause(channel) : mixer().resume(channel);
    }
}

bool SdlMixerEngine::holds(int channel) const {
    std::lock_guard lock(mutex_);
    return open_ && valid(channel);
}

void SdlMixerEngine::halt(int channel) {
    bool music = false;
    {
        std::lock_guard lock(mutex_);
        if (!open_ || !valid(channel)) {
            return;
        }
        // Halting makes the mixer call channelDone as if the sound had ended. With the callback
        // gone first, a halted sound reports nothing.
        slots_[static_cast<size_t>(channel)].finished = nullptr;
        music = channel == musicChannel_;
        if (music) {
            // Cleared before the halt for the same reason, so musicDone stops at -1.
            musicChannel_ = -1;
        }
    }
    if (music) {
        mixer().haltMusic();
        return;
    }
    // Called after our lock is released, because channelDone runs inside this call and takes it
    // again. The check above also keeps out -1, which would halt every channel.
    mixer().haltChannel(channel);
}

void SdlMixerEngine::setVolume(int channel, float volume) {
    if (!holds(channel)) {
        return;
    }
    // Maps 0 to 1 onto the mixer's 0 to 128, rounded: 0.3 gives 38.4 and so 38. Values outside the
    // range are clamped first.
    const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The mixer takes its own lock, so ours is not held while calling it.
    if (isMusicChannel(channel)) {
        mixer().volumeMusic(level);
        return;
    }
    mixer().volume(channel, level);
}

void SdlMixerEngine::musicDone() {
    // The music stream came to its end (a halt clears the channel first, so it finds none).
    int channel = -1;
    {
        std::lock_guard lock(engineMutex());
        SdlMixerEngine* engine = currentEngine();
        if (!engine) {
            return;
        }
        std::lock_guard slotLock(engine->mutex_);
        // Read and cleared in one step, so the stream is free again and its end is reported once.
        channel = std::exchange(engine->musicChannel_, -1);
    }
    if (channel >= 0) {
        // Called only after both locks are released, as channelDone takes the same two and neither
        // can be locked twice by one thread.
        channelDone(channel);
    }
}

void SdlMixerEngine::channelDone(int channel) {
    // Runs on the mixer's thread with the device locked: take the callback and hand it over, nothing more.
    Finished finished;
    {
        // Held while the engine is in use, since its destructor needs this lock first and so
        // cannot finish in the meantime.
        std::lock_guard lock(engineMutex());
        SdlMixerEngine* engine = currentEngine();
        if (!engine) {
            return;
        }
        std::lock_guard slotLock(engine->mutex_);
        // A number beyond the slots is ignored; this also covers the moment after the destructor's
        // swap leaves slots_ empty.
        if (!engine->valid(channel)) {
            return;
        }
        finished = std::move(engine->slots_[static_cast<size_t>(channel)].finished);
        // Moving from a callback need not leave it empty, so it is cleared explicitly to keep it
        // from running twice.
        engine->slots_[static_cast<size_t>(channel)].finished = nullptr;
    }
    if (finished) {
        // Run with neither of our locks held, so a callback that calls back into the engine does
        // not wait on a lock its own thread holds.
        finished();
    }
}

} // namespace platform
