// Turns float frames of one rate and channel count into the mixer's format, as they come.
#pragma once

#include "Platform/Audio/MixFormat.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct _SDL_AudioStream;

namespace platform {

class SampleConverter {
public:
    SampleConverter(MixFormat from, MixFormat to);
    ~SampleConverter();
    SampleConverter(const SampleConverter&) = delete;
    SampleConverter& operator=(const SampleConverter&) = delete;

    // False, with the reason in `error`, when the layouts cannot be converted.
    explicit operator bool() const { return stream_ != nullptr; }
    const std::string& error() const { return error_; }

    // Takes `frames` frames of the source format; false when out of memory.
    bool put(const float* frames, std::size_t count);
    // No more input: what the resampler still holds becomes ready, so that every frame put comes out
    // as long as it went in.
    void finish();
    // Frames ready in the target format.
    std::size_t ready() const;
    // Up to `count` ready frames into `out`; how many.
    std::size_t take(float* out, std::size_t count);
    // Forgets everything put and not yet taken, ready for new input.
    void clear();

private:
    MixFormat from_;
    MixFormat to_;
    // Frames the input is long in the target rate.
    std::uint64_t expected() const;
    std::size_t queued() const;

    _SDL_AudioStream* stream_ = nullptr;
    std::string error_;
    std::uint64_t put_ = 0;
    std::uint64_t taken_ = 0;
    bool finished_ = false;
    // Silence that pushes the resampler's last frames out.
    std::vector<float> silence_;
};

} // namespace platform
