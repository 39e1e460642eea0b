// A sound decoded as it plays, a few thousand frames at a time: its samples never sit in memory whole.
#pragma once

#include "Platform/Audio/AudioClip.hpp"
#include "Platform/Audio/MixFormat.hpp"
#include "Platform/Audio/SampleConverter.hpp"
#include "Platform/Audio/SoundFile.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class StreamedClip final : public AudioClip {
public:
    // Empty, with `error()` saying why, when the file cannot be converted to `format`.
    StreamedClip(std::unique_ptr<SoundFile> file, MixFormat format);

    explicit operator bool() const { return static_cast<bool>(converter_); }
    const std::string& error() const { return converter_.error(); }

    // The length the file tells; 0 when it does not.
    double duration() const override;
    std::size_t byteSize() const override { return 0; }

    // Fills `out` with up to `frames` frames in the mixer's format; fewer only at the end of the pass.
    // Reads the file: called by one thread at a time.
    std::size_t pull(float* out, std::size_t frames);
    // Back to the beginning for another pass; false when the file cannot seek.
    bool rewind();

private:
    std::unique_ptr<SoundFile> file_;
    SampleConverter converter_;
    std::vector<float> chunk_;
    bool drained_ = false;
};

} // namespace platform
