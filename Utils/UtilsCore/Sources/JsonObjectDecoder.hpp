// Reads the members of one JSON object strictly: a missing or null member fails unless asked for as
// optional, and a failure inside a member names the member in its path. Other members are ignored.
//
//     const JsonObjectDecoder object(json);            // fails unless `json` is an object
//     Time time{object.decode<std::int64_t>("hour"), object.decode<std::int64_t>("minute")};
//     auto hint = object.decodeIfPresent<Point>("hint"); // nothing when missing or null
//
// It refers to the JSON it was made over, which must outlive it.
#pragma once

#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace pellwyn {

class JsonObjectDecoder {
public:
    explicit JsonObjectDecoder(const Json& json);

    // Present and not null.
    bool contains(std::string_view key) const;
    // The member as it stands; fails when it is missing or null.
    const Json& member(std::string_view key) const;
    const Json& json() const { return json_; }

    template <JsonCodable T>
    T decode(std::string_view key) const {
        const Json& value = member(key);
        try {
            return decodeJson<T>(value);
        } catch (JsonDecodingError& error) {
            error.prependKey(key);
            throw;
        }
    }

    template <JsonCodable T>
    std::optional<T> decodeIfPresent(std::string_view key) const {
        if (!contains(key)) {
            return std::nullopt;
        }
        return decode<T>(key);
    }

private:
    const Json* find(std::string_view key) const;

    const Json& json_;
};

} // namespace pellwyn
