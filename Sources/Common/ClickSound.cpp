/*
 * Builds the button click from its bundled file; playing it is left to the caller.
 */
#include "Sources/Common/ClickSound.hpp"

#include "Assets.hpp"

namespace pellwyn::sounds {

Sound click(const platform::Bundle& bundle) {
    return Sound::file(SoundFile{asset::sound::click.path(bundle), SoundType::fx, 0.5f, false});
}

} // namespace pellwyn::sounds
