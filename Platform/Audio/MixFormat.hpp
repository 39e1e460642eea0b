// The mixer's sample layout: interleaved 32-bit float frames at one rate and channel count.
#pragma once

#include <cstddef>

namespace platform {

struct MixFormat {
    int sampleRate = 44100;
    int channels = 2;

    std::size_t bytesPerFrame() const { return sizeof(float) * static_cast<std::size_t>(channels); }
    bool operator==(const MixFormat&) const = default;
};

} // namespace platform
