/*
 * Builds typed access on valueForKey and setValueForKey, which a concrete store supplies. Each
 * reader fetches the untyped value once and lets it convert itself, so an absent key and a failed
 * conversion look the same to the caller. setAside uses the same two calls to keep unreadable
 * values under keys derived from the original.
 */
#include "Utils/UtilsCore/Sources/Storage.hpp"

namespace pellwyn {

std::optional<bool> Storage::boolForKey(const std::string& key) const {
    const auto value = valueForKey(key);
    return value ? value->asBool() : std::nullopt;
}

std::optional<std::int64_t> Storage::intForKey(const std::string& key) const {
    const auto value = valueForKey(key);
    return value ? value->asInt() : std::nullopt;
}

std::optional<std::uint64_t> Storage::uintForKey(const std::string& key) const {
    const auto value = valueForKey(key);
    return value ? value->asUInt() : std::nullopt;
}

std::optional<double> Storage::doubleForKey(const std::string& key) const {
    const auto value = valueForKey(key);
    return value ? value->asDouble() : std::nullopt;
}

std::optional<std::string> Storage::stringForKey(const std::string& key) const {
    const auto value = valueForKey(key);
    return value ? value->asString() : std::nullopt;
}

std::optional<platform::Bytes> Storage::dataForKey(const std::string& key) const {
    const auto value = valueForKey(key);
    return value ? value->asData() : std::nullopt;
}

std::optional<platform::UUID> Storage::uuidForKey(const std::string& key) const {
    const auto text = stringForKey(key);
    return text ? platform::UUID::parse(*text) : std::nullopt;
}

void Storage::setUUIDForKey(const platform::UUID& uuid, const std::string& key) {
    setValueForKey(platform::Value(uuid.uuidString()), key);
}

std::vector<std::string> Storage::setAsideKeys(const std::string& key) {
    std::vector<std::string> keys{key + ".unreadable"};
    // Numbering starts at 2 because the first key carries none: with a maximum of 5, "a" gives
    // "a.unreadable", then "a.unreadable.2" to "a.unreadable.5".
    for (std::size_t copy = 2; copy <= maximumSetAsideCopies; ++copy) {
        keys.push_back(key + ".unreadable." + std::to_string(copy));
    }
    return keys;
}

std::string Storage::setAside(const platform::Value& value, const std::string& key) {
    const std::vector<std::string> keys = setAsideKeys(key);
    try {
        for (const std::string& place : keys) {
            const std::optional<platform::Value> copy = valueForKey(place);
            // An empty place never equals a value, so it falls through to the check below, which
            // fills it.
            if (copy == value) {
                return "; kept under " + place;
            }
            if (!copy) {
                setValueForKey(value, place);
                return "; kept under " + place;
            }
        }
        // Reached only when every place holds a different value; the last is overwritten and the
        // earlier four stay.
        setValueForKey(value, keys.back());
        return "; kept under " + keys.back();
    } catch (const std::exception& error) {
        // A standard exception from the store becomes text, so the caller can still finish its
        // report.
        return std::string("; not kept: ") + error.what();
    }
}

} // namespace pellwyn
