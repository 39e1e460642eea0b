/*
 * Wraps an SDL audio stream that converts rate and channel count. Input goes in with put and comes
 * out with take, in any rhythm; finish ends the input and must come before the last take. Counting
 * the frames put and taken lets the output be cut to the length of the input, leaving out the
 * padding silence.
 */
#include "Platform/Audio/SampleConverter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr std::size_t converterSilenceFrames = 256;

} // namespace

SampleConverter::SampleConverter(MixFormat from, MixFormat to)
    : from_(from), to_(to), silence_(converterSilenceFrames * static_cast<std::size_t>(from.channels)) {
    stream_ = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(from.channels), from.sampleRate,
                                 AUDIO_F32SYS, static_cast<Uint8>(to.channels), to.sampleRate);
    if (!stream_) {
        error_ = std::to_string(from.channels) + " channels at " + std::to_string(from.sampleRate) +
                 " Hz cannot be converted: " + SDL_GetError();
    }
}

SampleConverter::~SampleConverter() {
    if (stream_) {
        SDL_FreeAudioStream(stream_);
    }
}

bool SampleConverter::put(const float* frames, std::size_t count) {
    put_ += count;
    return SDL_AudioStreamPut(stream_, frames, static_cast<int>(count * from_.bytesPerFrame())) == 0;
}

std::uint64_t SampleConverter::expected() const {
    // 11025 frames put at 22050 Hz should give 22050 frames at 44100 Hz.
    return static_cast<std::uint64_t>(std::llround(double(put_) * to_.sampleRate / from_.sampleRate));
}

std::size_t SampleConverter::queued() const {
    return static_cast<std::size_t>(SDL_AudioStreamAvailable(stream_)) / to_.bytesPerFrame();
}

void SampleConverter::finish() {
    // SDL's resampler drops the last few hundred frames it holds when flushed; the silence that would
    // follow the sound pushes them out first, and ready() stops at the sound's own length. Bounded, should
    // SDL hold more.
    for (int round = 0; round < 64 && taken_ + queued() < expected(); ++round) {
        // Goes past put() on purpose: padding counted in put_ would raise expected() and come out
        // as sound.
        SDL_AudioStreamPut(stream_, silence_.data(), static_cast<int>(silence_.size() * sizeof(float)));
    }
    SDL_AudioStreamFlush(stream_);
    finished_ = true;
}

std::size_t SampleConverter::ready() const {
    const std::size_t available = queued();
    if (!finished_) {
        return available;
    }
    // The inner min stops the subtraction at zero; these are unsigned, so having taken 1010 of
    // 1000 expected frames would otherwise wrap to a huge number.
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(available, expected() - std::min(expected(), taken_)));
}

std::size_t SampleConverter::take(float* out, std::size_t count) {
    // Limiting by ready() is what holds back the padding after finish.
    count = std::min(count, ready());
    const int got = SDL_AudioStreamGet(stream_, out, static_cast<int>(count * to_.bytesPerFrame()));
    const std::size_t frames = got > 0 ? static_cast<std::size_t>(got) / to_.bytesPerFrame() : 0;
    taken_ += frames;
    return frames;
}

void SampleConverter::clear() {
    SDL_AudioStreamClear(stream_);
    // Both counts restart with the stream, since expected() and ready() measure from its
    // beginning.
    put_ = 0;
    taken_ = 0;
    finished_ = false;
}

} // namespace platform
