/*
 * Reads a sound file chunk by chunk, runs each chunk through a SampleConverter and gathers the
 * converted samples into one vector, which becomes an immutable clip in the mixer's format. A
 * failure at any step returns a null clip with a reason instead.
 */
#include "Platform/Audio/DecodedClip.hpp"

#include "Platform/Audio/SampleConverter.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace platform {

DecodedClip::DecodedClip(MixFormat format, std::vector<float> samples)
    : format_(format), samples_(std::move(samples)) {}

double DecodedClip::duration() const {
    return format_.sampleRate > 0 ? double(frames()) / format_.sampleRate : 0.0;
}

AudioEngine::Loaded DecodedClip::decode(SoundFile& file, MixFormat format) {
    const auto& source = file.format();
    SampleConverter converter({source.sampleRate, source.channels}, format);
    if (!converter) {
        return {nullptr, "cannot decode: " + converter.error()};
    }
    // Counted in samples, not frames: 600 seconds at 44100 Hz in stereo allow 52,920,000 floats.
    const auto limit = static_cast<std::size_t>(maxSeconds * format.sampleRate) * format.channels;
    constexpr std::size_t chunkFrames = 4096;
    std::vector<float> chunk(chunkFrames * static_cast<std::size_t>(source.channels));
    std::vector<float> samples;
    if (source.frames > 0) {
        // The length the header claims is only a hint: a file may claim hours and hold a second.
        constexpr double trustedSamples = 1 << 22;
        const double claimed = std::ceil(double(source.frames) * format.sampleRate / source.sampleRate);
        // Taking the smaller value while still in double keeps a huge claim from overflowing the
        // cast.
        samples.reserve(static_cast<std::size_t>(std::min(claimed * format.channels, trustedSamples)));
    }
    const auto drain = [&] {
        const std::size_t ready = converter.ready();
        const std::size_t start = samples.size();
        // Grow to the most that can come, let the converter write in place, then cut back to what
        // it delivered.
        samples.resize(start + ready * format.channels);
        samples.resize(start + converter.take(samples.data() + start, ready) * format.channels);
    };
    for (std::size_t got; (got = file.read(chunk.data(), chunkFrames)) > 0;) {
        if (!converter.put(chunk.data(), got)) {
            return {nullptr, "cannot decode: out of memory"};
        }
        drain();
        // Tested after each chunk, so an overlong file is refused without being read to its end.
        if (samples.size() > limit) {
            return {nullptr,
                    "cannot decode: longer than " + std::to_string(int(maxSeconds / 60)) + " minutes"};
        }
    }
    // The resampler still holds the sound's tail, so a last drain must follow finish.
    converter.finish();
    drain();
    if (samples.empty()) {
        return {nullptr, "cannot decode: no sound in the file"};
    }
    samples.shrink_to_fit();
    return {std::make_shared<DecodedClip>(format, std::move(samples)), {}};
}

} // namespace platform
