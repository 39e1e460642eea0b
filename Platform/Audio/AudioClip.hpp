// A sound ready for the mixer, decoded into memory or streamed from its file; a decoded one is shared by
// every player of the same file.
#pragma once

#include <cstddef>

namespace platform {

class AudioClip {
public:
    virtual ~AudioClip() = default;
    // Length of one pass in seconds.
    virtual double duration() const = 0;
    // Memory the decoded samples take (0 for a stream).
    virtual std::size_t byteSize() const = 0;
};

} // namespace platform
