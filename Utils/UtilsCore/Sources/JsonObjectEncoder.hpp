// Builds one JSON object member by member, in the order written, through the strict coders.
//
//     Json json = JsonObjectEncoder().encode("hour", hour).encode("minute", minute).json();
#pragma once

#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace pellwyn {

class JsonObjectEncoder {
public:
    JsonObjectEncoder() : json_(Json::object()) {}

    template <JsonCodable T>
    JsonObjectEncoder& encode(std::string_view key, const T& value) {
        json_[std::string(key)] = encodeJson<T>(value);
        return *this;
    }

    // Leaves the key out when there is no value.
    template <JsonCodable T>
    JsonObjectEncoder& encodeIfPresent(std::string_view key, const std::optional<T>& value) {
        if (value) {
            encode(key, *value);
        }
        return *this;
    }

    const Json& json() const { return json_; }

private:
    Json json_;
};

} // namespace pellwyn
