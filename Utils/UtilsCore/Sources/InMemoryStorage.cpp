/*
 * Reads and writes values in an ordered map, where a missing key and a cleared one look the same:
 * both read as `nullopt`.
 */
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

namespace pellwyn {

std::optional<platform::Value> InMemoryStorage::valueForKey(const std::string& key) const {
    const auto found = hash.find(key);
    if (found == hash.end()) {
        return std::nullopt;
    }
    return found->second;
}

void InMemoryStorage::setValueForKey(std::optional<platform::Value> value, const std::string& key) {
    if (value) {
        hash.insert_or_assign(key, std::move(*value));
    } else {
        // An absent value removes the key; erasing an unknown key does nothing.
        hash.erase(key);
    }
}

} // namespace pellwyn
