#include "Platform/Audio/SdlAudioEngine.hpp"

#include "Platform/Audio/DecodedClip.hpp"
#include "Platform/Audio/SoundFile.hpp"
#include "Platform/Audio/StreamedClip.hpp"
#include "Platform/Core/Diagnostics.hpp"

#include <SDL.h>

#include <utility>

namespace platform {

namespace {

// Frames per device period: about 23 ms at 44.1 kHz, short enough for a click to follow the tap.
constexpr Uint16 audioDevicePeriod = 1024;

std::mutex& sharedAudioEngineMutex() {
    static std::mutex mutex;
    return mutex;
}

std::weak_ptr<SdlAudioEngine>& sharedAudioEngine() {
    static std::weak_ptr<SdlAudioEngine> engine;
    return engine;
}

} // namespace

void SdlAudioEngine::mixIntoDevice(void* engine, unsigned char* stream, int length) {
    // The mixer is made before the device first runs this and goes only after the device is closed.
    auto& mixer = *static_cast<SdlAudioEngine*>(engine)->mixer_;
    mixer.mix(reinterpret_cast<float*>(stream),
              static_cast<std::size_t>(length) / mixer.format().bytesPerFrame());
}

std::shared_ptr<SdlAudioEngine> SdlAudioEngine::shared() {
    std::lock_guard lock(sharedAudioEngineMutex());
    auto engine = sharedAudioEngine().lock();
    if (!engine) {
        engine = std::shared_ptr<SdlAudioEngine>(new SdlAudioEngine);
        sharedAudioEngine() = engine;
    }
    return engine;
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!mixer_) {
        return;
    }
    // Returns once the device's thread has left the mixer for good.
    SDL_CloseAudioDevice(device_);
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioMixer* SdlAudioEngine::mixer() const {
    std::lock_guard lock(mutex_);
    return mixer_.get();
}

std::optional<std::string> SdlAudioEngine::openDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = audioDevicePeriod;
    wanted.callback = &SdlAudioEngine::mixIntoDevice;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The device opens paused: the mixer, whose format the device decides, is in place before it runs.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        return std::string(SDL_GetError());
    }
    auto mixer = std::make_unique<AudioMixer>(MixFormat{obtained.freq, obtained.channels});
    {
        std::lock_guard lock(mutex_);
        mixer_ = std::move(mixer);
        device_ = device;
    }
    return std::nullopt;
}

std::optional<std::string> SdlAudioEngine::open() {
    if (mixer()) {
        return std::nullopt;
    }
    bool silent = false;
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // No usable driver at all, or SDL_AUDIODRIVER names one that is not there: the dummy driver still
        // keeps time, so every sound path runs. Only an overriding hint wins over the variable.
        why = SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!started) {
            return std::string("no audio driver: ") + SDL_GetError();
        }
        silent = true;
    }
    auto failure = openDevice();
    if (failure && !silent) {
        // A driver without a device (a sound server with no output): swap in the dummy driver.
        why = *failure;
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
        if (!variable || std::string(variable) != "dummy") {
            Diagnostics::report("no audio output", why + "; sounds play silently");
        }
    }
    SDL_PauseAudioDevice(device_, 0);
    return std::nullopt;
}

bool SdlAudioEngine::isOpen() const {
    return mixer() != nullptr;
}

std::string SdlAudioEngine::driverName() const {
    if (!isOpen()) {
        return {};
    }
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

int SdlAudioEngine::channelCount() const {
    auto* target = mixer();
    return target ? target->channelCount() : 0;
}

AudioEngine::Loaded SdlAudioEngine::load(const std::filesystem::path& path) {
    auto* target = mixer();
    if (!target) {
        return {nullptr, "the audio device is not open"};
    }
    auto opened = SoundFile::open(path);
    if (!opened.file) {
        return {nullptr, std::move(opened.error)};
    }
    return DecodedClip::decode(*opened.file, target->format());
}

AudioEngine::Loaded SdlAudioEngine::stream(const std::filesystem::path& path) {
    auto* target = mixer();
    if (!target) {
        return {nullptr, "the audio device is not open"};
    }
    if (target->streaming()) {
        return load(path);
    }
    auto opened = SoundFile::open(path);
    if (!opened.file) {
        return {nullptr, std::move(opened.error)};
    }
    auto clip = std::make_shared<StreamedClip>(std::move(opened.file), target->format());
    if (!*clip) {
        return {nullptr, "cannot decode: " + clip->error()};
    }
    return {std::move(clip), {}};
}

int SdlAudioEngine::acquireChannel() {
    auto* target = mixer();
    return target ? target->acquireChannel() : -1;
}

void SdlAudioEngine::releaseChannel(int channel) {
    if (auto* target = mixer()) {
        target->releaseChannel(channel);
    }
}

bool SdlAudioEngine::play(int channel, std::shared_ptr<AudioClip> clip, int loops, Finished finished) {
    auto* target = mixer();
    return target && target->play(channel, std::move(clip), loops, std::move(finished));
}

void SdlAudioEngine::pause(int channel) {
    if (auto* target = mixer()) {
        target->pause(channel);
    }
}

void SdlAudioEngine::resume(int channel) {
    if (auto* target = mixer()) {
        target->resume(channel);
    }
}

void SdlAudioEngine::halt(int channel) {
    if (auto* target = mixer()) {
        target->halt(channel);
    }
}

void SdlAudioEngine::setVolume(int channel, float volume) {
    if (auto* target = mixer()) {
        target->setVolume(channel, volume);
    }
}

} // namespace platform
