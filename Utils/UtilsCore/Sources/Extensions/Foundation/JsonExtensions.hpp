// JSON bytes from codable values and back, in one call each, through the strict coders of JsonCoder.hpp.
// Output is compact, with keys in the order the type writes them.
#pragma once

#include "Platform/Core/Value.hpp"
#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace pellwyn {

// The compact text of a document; fails on a non-finite number or a text that is not UTF-8.
std::string dumpJson(const Json& json);
// The document in a text; fails with a JsonDecodingError when it is not one whole JSON document within
// the bounds of outside input (platform::JsonReading: size, nesting, numbers).
Json parseJson(std::string_view text);

// A value as a report may quote it, in one short line of printable ASCII: a number, Boolean or null as
// written, a text quoted and cut short, an array or object by its size. Never walks the value.
std::string describeJson(const Json& json);

// The value's JSON bytes; a failure of the encoder (JsonEncodingError) is passed on.
template <JsonCodable T>
platform::Bytes toJSONData(const T& value) {
    Json json;
    try {
        json = encodeJson<T>(value);
    } catch (const Json::exception& error) {
        throw JsonEncodingError(error.what());
    }
    const std::string text = dumpJson(json);
    return platform::Bytes(text.begin(), text.end());
}

// The value's JSON bytes, or nothing when it cannot be encoded.
template <JsonCodable T>
std::optional<platform::Bytes> toJSONDataIfPossible(const T& value) {
    try {
        return toJSONData(value);
    } catch (const JsonEncodingError&) {
        return std::nullopt;
    }
}

// The value the JSON text holds; a malformed text or a wrong form fails with a JsonDecodingError.
template <JsonCodable T>
T fromJSONData(std::string_view text) {
    const Json json = parseJson(text);
    try {
        return decodeJson<T>(json);
    } catch (const Json::exception& error) {
        // A hand-written coder that let a library error through still fails as a decoding error.
        throw JsonDecodingError(error.what());
    }
}

template <JsonCodable T>
T fromJSONData(const platform::Bytes& data) {
    return fromJSONData<T>(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

// The value, or nothing when the text is not a valid JSON form of it; the literal null gives nothing.
template <JsonCodable T>
std::optional<T> fromJSONDataIfPossible(std::string_view text) {
    try {
        const Json json = parseJson(text);
        if (json.is_null()) {
            return std::nullopt;
        }
        return decodeJson<T>(json);
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

template <JsonCodable T>
std::optional<T> fromJSONDataIfPossible(const platform::Bytes& data) {
    return fromJSONDataIfPossible<T>(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

} // namespace pellwyn
