// A sound file of any bytes: it opens with a format within bounds or gives a reason, decodes whole into the
// mixer's format or says why, and streams in pieces, again after a rewind, every sample a number.
#include "Fuzz/FuzzCheck.hpp"
#include "Platform/Audio/DecodedClip.hpp"
#include "Platform/Audio/SoundFile.hpp"
#include "Platform/Audio/StreamedClip.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Opens the same bytes twice, once to decode them whole and once to stream them in pieces, and
// aborts when a property breaks. openFuzzed checks both openings alike. Input that is refused with
// a reason ends the run normally.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pellwyn::fuzz::quiet();
    return 0;
}

namespace {

// The channel count of 2 is repeated as a literal in the buffer size and the sample counts below,
// so they must change together.
const platform::MixFormat fuzzedMixFormat{44100, 2};

// The count is in single floats, not frames. Infinities fail as well as NaN.
bool allNumbers(const float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(samples[i])) {
            return false;
        }
    }
    return true;
}

// Exactly one of file and error must be set; the format is read only when there is a file.
platform::SoundFile::Opened openFuzzed(const std::string& bytes) {
    auto opened = platform::SoundFile::openBytes(bytes);
    pellwyn::fuzz::check(!opened.file == !opened.error.empty(), "a file or a reason, never both");
    if (opened.file) {
        const auto& format = opened.file->format();
        pellwyn::fuzz::check(format.channels >= 1 && format.channels <= platform::SoundFile::maxChannels,
                             "channels within bounds");
        pellwyn::fuzz::check(format.sampleRate >= platform::SoundFile::minSampleRate &&
                                 format.sampleRate <= platform::SoundFile::maxSampleRate,
                             "sample rate within bounds");
        pellwyn::fuzz::check(format.frames >= 0, "a length that is not negative");
    }
    return opened;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto whole = openFuzzed(bytes);
    if (!whole.file) {
        return 0;
    }
    const auto decoded = platform::DecodedClip::decode(*whole.file, fuzzedMixFormat);
    pellwyn::fuzz::check(!decoded.clip == !decoded.error.empty(), "a clip or a reason, never both");
    if (decoded.clip) {
        // The reference cast throws if the clip is of another type, which ends the run too.
        const auto& clip = dynamic_cast<const platform::DecodedClip&>(*decoded.clip);
        pellwyn::fuzz::check(clip.frames() > 0, "a decoded clip holds sound");
        pellwyn::fuzz::check(allNumbers(clip.frame(0), clip.frames() * 2), "decoded samples are numbers");
    }

    // A fresh opening, because decode has already used the first file; the stream then takes
    // ownership of this one.
    auto streamed = openFuzzed(bytes);
    pellwyn::fuzz::check(streamed.file != nullptr, "bytes that opened once open again");
    platform::StreamedClip stream(std::move(streamed.file), fuzzedMixFormat);
    if (!stream) {
        return 0;
    }
    std::vector<float> piece(512 * 2);
    for (int pass = 0; pass < 2; ++pass) {
        // A few pieces are enough to reach the decoder's every state; whole passes would only be slower.
        for (int pieces = 0; pieces < 16; ++pieces) {
            // pull counts frames, so 512 of them fill the 1024 floats of piece. A short count ends
            // the pass.
            const std::size_t got = stream.pull(piece.data(), 512);
            pellwyn::fuzz::check(got <= 512, "never more than asked");
            pellwyn::fuzz::check(allNumbers(piece.data(), got * 2), "streamed samples are numbers");
            if (got < 512) {
                break;
            }
        }
        // A refused rewind just ends the streaming; it is not treated as a broken property.
        if (!stream.rewind()) {
            break;
        }
    }
    return 0;
}
