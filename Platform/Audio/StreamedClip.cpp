/*
 * Feeds a playing sound on demand: pull decodes file chunks into the converter until enough
 * converted frames are ready, then takes them out.
 */
#include "Platform/Audio/StreamedClip.hpp"

#include <utility>

namespace platform {

namespace {

// Small enough that one read and decode stays well inside the device's period.
constexpr std::size_t streamChunkFrames = 1024;

} // namespace

// file_ is declared before converter_ and chunk_, so it is already set when they read its format;
// it must not be null.
StreamedClip::StreamedClip(std::unique_ptr<SoundFile> file, MixFormat format)
    : file_(std::move(file)), converter_({file_->format().sampleRate, file_->format().channels}, format),
      chunk_(streamChunkFrames * static_cast<std::size_t>(file_->format().channels)) {}

double StreamedClip::duration() const {
    const auto& format = file_->format();
    return double(format.frames) / format.sampleRate;
}

std::size_t StreamedClip::pull(float* out, std::size_t frames) {
    while (!drained_ && converter_.ready() < frames) {
        const std::size_t got = file_->read(chunk_.data(), streamChunkFrames);
        if (got == 0 || !converter_.put(chunk_.data(), got)) {
            // A decoding end and a refused chunk both end the pass; drained_ then keeps later
            // pulls off the file.
            converter_.finish();
            drained_ = true;
        }
    }
    return converter_.take(out, frames);
}

bool StreamedClip::rewind() {
    converter_.clear();
    drained_ = false;
    return file_->rewind();
}

} // namespace platform
