/*
 * Finds a named sound in the bundle by trying one file extension after another.
 */
#include "Sources/Services/Sound/SoundFile.hpp"

#include <array>

namespace pellwyn {

SoundFile SoundFile::named(const platform::Bundle& bundle, const std::string& name, SoundType type,
                           float volume, bool loops) {
    static constexpr std::array<const char*, 4> extensions{"wav", "mp3", "ogg", "flac"};
    std::optional<std::filesystem::path> url;
    // The first hit wins, so a name present as both wav and mp3 resolves to wav. Without a hit the
    // url stays empty and the other fields are still filled in.
    for (const char* extension : extensions) {
        if ((url = bundle.path(name, extension, "Sounds"))) {
            break;
        }
    }
    return {std::move(url), type, volume, loops};
}

} // namespace pellwyn
