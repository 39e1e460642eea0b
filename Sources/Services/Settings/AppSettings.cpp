/*
 * Keeps the key count within its limits and converts the settings to and from JSON, with the sound
 * kinds written as a list and read back into a set.
 */
#include "Sources/Services/Settings/AppSettings.hpp"

#include "Utils/UtilsCore/Sources/JsonObjectDecoder.hpp"
#include "Utils/UtilsCore/Sources/JsonObjectEncoder.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace pellwyn {

const AppSettings& AppSettings::defaultSettings() {
    static const AppSettings settings;
    return settings;
}

void AppSettings::addKeys(std::int64_t count) {
    std::int64_t sum = 0;
    // On overflow the sign of count tells which end was passed: the maximum plus 1 stays at the
    // maximum.
    if (__builtin_add_overflow(keys, count, &sum)) {
        sum = count > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    }
    // With 10 keys, a count of -15 gives -5, which is raised to 0.
    keys = std::max<std::int64_t>(sum, 0);
}

Json AppSettings::encodeJSON() const {
    return JsonObjectEncoder()
        .encode("consentStatus", consentStatus)
        .encode("sounds", std::vector<SoundType>(sounds.begin(), sounds.end()))
        .encode("keys", keys)
        .json();
}

AppSettings AppSettings::decodeJSON(const Json& json) {
    const JsonObjectDecoder object(json);
    const auto sounds = object.decode<std::vector<SoundType>>("sounds");
    return {object.decode<ConsentStatus>("consentStatus"), std::set<SoundType>(sounds.begin(), sounds.end()),
            object.decode<std::int64_t>("keys")};
}

} // namespace pellwyn
