// The sounds a board plays: bundle effects (never looping) and the light impact that goes with a turn or
// a carry.
#pragma once

#include "Sources/Services/Sound/Sound.hpp"

#include <string>

namespace pellwyn::sounds {

// An effect from the bundle's sounds; without the file it has no URL and the sound service reports it.
Sound effect(const std::string& name, const std::string& extension, float volume);
// A light impact haptic.
Sound lightImpact();
// A figure dropping onto its new cell: "drop" at full volume.
Sound drop();

} // namespace pellwyn::sounds
