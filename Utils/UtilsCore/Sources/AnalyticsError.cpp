/*
 * Converts an error report to a platform error and to and from JSON, and hashes it over the same
 * three fields that equality compares.
 */
#include "Utils/UtilsCore/Sources/AnalyticsError.hpp"

#include "Platform/Core/Hashing.hpp"
#include "Utils/UtilsCore/Sources/JsonObjectDecoder.hpp"
#include "Utils/UtilsCore/Sources/JsonObjectEncoder.hpp"

namespace pellwyn {

platform::Error AnalyticsError::nsError() const {
    platform::Error error{domain, code, {}};
    for (const auto& [key, value] : parameters) {
        error.userInfo.emplace(key, platform::Value(value));
    }
    return error;
}

Json JsonCoder<AnalyticsError>::encode(const AnalyticsError& error) {
    // The key names here must match those in `decode`, or a written report could not be read back.
    return JsonObjectEncoder()
        .encode("domain", error.domain)
        .encode("code", error.code)
        .encode("parameters", error.parameters)
        .json();
}

AnalyticsError JsonCoder<AnalyticsError>::decode(const Json& json) {
    const JsonObjectDecoder object(json);
    // Braced values are evaluated from left to right and fill the fields by position, so their
    // order must follow the struct's declaration.
    return {object.decode<std::string>("domain"), object.decode<std::int64_t>("code"),
            object.decode<std::map<std::string, std::string>>("parameters")};
}

} // namespace pellwyn

std::size_t
std::hash<pellwyn::AnalyticsError>::operator()(const pellwyn::AnalyticsError& error) const noexcept {
    std::size_t seed = platform::hashValues(error.domain, error.code);
    // Map order depends only on the keys, so equal reports give equal hashes.
    for (const auto& [key, value] : error.parameters) {
        platform::hashCombine(seed, platform::hashValues(key, value));
    }
    return seed;
}
