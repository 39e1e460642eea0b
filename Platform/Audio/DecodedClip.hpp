// A sound decoded whole into the mixer's format, shared by every channel that plays it.
#pragma once

#include "Platform/Audio/AudioClip.hpp"
#include "Platform/Audio/AudioEngine.hpp"
#include "Platform/Audio/MixFormat.hpp"
#include "Platform/Audio/SoundFile.hpp"

#include <cstddef>
#include <vector>

namespace platform {

class DecodedClip final : public AudioClip {
public:
    // A decoded sound longer than this is refused: a file claiming hours would take all the memory.
    static constexpr double maxSeconds = 600.0;

    // Interleaved frames already in `format`.
    DecodedClip(MixFormat format, std::vector<float> samples);

    // Decodes the rest of the file and converts it to `format`; an empty clip and why when the file has
    // no sound, is too long or cannot be converted.
    static AudioEngine::Loaded decode(SoundFile& file, MixFormat format);

    double duration() const override;
    std::size_t byteSize() const override { return samples_.size() * sizeof(float); }

    const MixFormat& format() const { return format_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(format_.channels); }
    const float* frame(std::size_t index) const {
        return samples_.data() + index * static_cast<std::size_t>(format_.channels);
    }

private:
    MixFormat format_;
    std::vector<float> samples_;
};

} // namespace platform
