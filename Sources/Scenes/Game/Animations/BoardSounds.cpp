/*
 * Builds sound values and plays nothing itself: the drop goes through the common effect builder,
 * which looks in the bundle's "Sounds" directory, while the impact is a haptic without a file.
 */
#include "Sources/Scenes/Game/Animations/BoardSounds.hpp"

#include "Platform/Core/Bundle.hpp"

namespace pellwyn::sounds {

Sound effect(const std::string& name, const std::string& extension, float volume) {
    return Sound::file(
        SoundFile{platform::Bundle::main().path(name, extension, "Sounds"), SoundType::fx, volume, false});
}

Sound lightImpact() {
    return Sound::haptic(HapticEvent::impact(sdk::ImpactFeedbackStyle::light));
}

Sound drop() {
    return effect("drop", "wav", 1.0f);
}

} // namespace pellwyn::sounds
