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

} // namespace pellwyn
