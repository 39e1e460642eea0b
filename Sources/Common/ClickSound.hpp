// The click that chrome buttons make when tapped.
#pragma once

#include "Platform/Core/Bundle.hpp"
#include "Sources/Services/Sound/Sound.hpp"

namespace pellwyn::sounds {

// "click.wav" as an effect at half volume, not looping; without the file it has no URL and the sound
// service reports it when played.
Sound click(const platform::Bundle& bundle = platform::Bundle::main());

} // namespace pellwyn::sounds
