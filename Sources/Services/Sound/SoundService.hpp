// The sound service seam: a master volume for every player, a start, and playing a sound.
#pragma once

#include "Sources/Services/Sound/Sound.hpp"

namespace pellwyn {

class SoundService {
public:
    virtual ~SoundService() = default;

    // 0…1; writing it fades every player to its new volume.
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual void start() = 0;
    // Never fails towards the caller.
    virtual void play(const Sound& sound) = 0;
};

} // namespace pellwyn
