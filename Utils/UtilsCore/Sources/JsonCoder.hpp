// Strict JSON coding of values: how a type turns into JSON and back, with no silent conversions.
//
// A type becomes codable in one of two ways:
//
//     // 1. Members on the type itself.
//     struct Time {
//         Json encodeJSON() const;
//         static Time decodeJSON(const Json& json);
//     };
//
//     // 2. A specialisation (for types you cannot change, enumerations, templates).
//     template <> struct pellwyn::JsonCoder<Figure> {
//         static Json encode(const Figure& figure) {
//             return JsonObjectEncoder().encode("id", figure.id).encode("position", figure.position).json();
//         }
//         static Figure decode(const Json& json) {
//             const JsonObjectDecoder object(json);
//             return {object.decode<FigureId>("id"), object.decode<Point>("position")};
//         }
//     };
//
//     // Enumerations coded by the names of their cases (the table must live at namespace scope):
//     inline constexpr std::array<JsonEnumCase<Direction>, 4> directionCases{{
//         {Direction::up, "up"}, {Direction::left, "left"},
//         {Direction::down, "down"}, {Direction::right, "right"},
//     }};
//     template <> struct pellwyn::JsonCoder<Direction> : JsonEnumCoder<Direction, directionCases> {};
//
// A specialisation must be declared, in namespace pellwyn, before the first use of the type's coding.
//
// Built in: bool, integers, floating-point numbers, std::string, std::vector, std::map with text keys,
// std::optional (null when absent) and Json itself. Their rules:
// - A Boolean is read only from true/false, never from a number or a text.
// - An integer is read only from a number that is integral (2 and 2.0 alike) and inside the target
//   type's range; 2.5, 1e300 or -1 for an unsigned type fail.
// - A floating-point number is read from any number but never from a Boolean or a text; NaN and the
//   infinities fail to encode (JSON has no form for them).
// - A text is read only from a string.
// Objects read with JsonObjectDecoder fail on a missing or null member unless read with
// decodeIfPresent; other members are ignored. Every failure is a JsonDecodingError that names the place
// ("$.figures[2].direction") and the reason; encoding failures are JsonEncodingError.
// To turn JSON bytes into values and back, use toJSONData / fromJSONData (JsonExtensions.hpp).
#pragma once

#include "Utils/UtilsCore/Sources/JsonError.hpp"

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pellwyn {

// Objects keep their keys in the order they were written.
using Json = nlohmann::ordered_json;

// Specialise for a type to make it codable (see above); the primary template codes nothing.
template <typename T>
struct JsonCoder {};

template <typename T>
concept HasJsonMembers = requires(const T& value, const Json& json) {
    { value.encodeJSON() } -> std::convertible_to<Json>;
    { T::decodeJSON(json) } -> std::convertible_to<T>;
};

template <typename T>
concept JsonCodable = requires(const T& value, const Json& json) {
    { JsonCoder<T>::encode(value) } -> std::convertible_to<Json>;
    { JsonCoder<T>::decode(json) } -> std::convertible_to<T>;
};

template <JsonCodable T>
Json encodeJson(const T& value) {
    return JsonCoder<T>::encode(value);
}

template <JsonCodable T>
T decodeJson(const Json& json) {
    return JsonCoder<T>::decode(json);
}

// Fails with "expected <what>, found <the JSON's kind>".
[[noreturn]] void throwJsonTypeMismatch(std::string_view expected, const Json& found);

template <HasJsonMembers T>
struct JsonCoder<T> {
    static Json encode(const T& value) { return value.encodeJSON(); }
    static T decode(const Json& json) { return T::decodeJSON(json); }
};

template <>
struct JsonCoder<Json> {
    static Json encode(const Json& json) { return json; }
    static Json decode(const Json& json) { return json; }
};

template <>
struct JsonCoder<bool> {
    static Json encode(bool value) { return value; }
    static bool decode(const Json& json) {
        if (!json.is_boolean()) {
            throwJsonTypeMismatch("a Boolean", json);
        }
        return json.get<bool>();
    }
};

template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) struct JsonCoder<T> {
    static Json encode(T value) { return value; }
    static T decode(const Json& json) {
        if (json.is_number_unsigned()) {
            return checked(json.get<std::uint64_t>(), json);
        }
        if (json.is_number_integer()) {
            return checked(json.get<std::int64_t>(), json);
        }
        if (json.is_number_float()) {
            const double number = json.get<double>();
            if (!std::isfinite(number) || std::trunc(number) != number) {
                throw JsonDecodingError("expected an integer, found " + json.dump());
            }
            // Both bounds are exact doubles: the minimum is 0 or a power of two, the limit 2^digits.
            constexpr auto lowest = static_cast<double>(std::numeric_limits<T>::min());
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
            if (number < lowest || number >= limit) {
                throw outOfRange(json);
            }
            return static_cast<T>(number);
        }
        throwJsonTypeMismatch("an integer", json);
    }

private:
    template <typename Integer>
    static T checked(Integer value, const Json& json) {
        if (!std::in_range<T>(value)) {
            throw outOfRange(json);
        }
        return static_cast<T>(value);
    }
    static JsonDecodingError outOfRange(const Json& json) {
        return JsonDecodingError("integer " + json.dump() + " is out of range");
    }
};

template <std::floating_point T>
struct JsonCoder<T> {
    static Json encode(T value) {
        if (!std::isfinite(value)) {
            throw JsonEncodingError("cannot encode the non-finite number " + std::to_string(value));
        }
        return value;
    }
    static T decode(const Json& json) {
        if (!json.is_number()) {
            throwJsonTypeMismatch("a number", json);
        }
        const T value = json.get<T>();
        if (!std::isfinite(value)) {
            throw JsonDecodingError("number " + json.dump() + " is out of range");
        }
        return value;
    }
};

template <>
struct JsonCoder<std::string> {
    static Json encode(const std::string& value) { return value; }
    static std::string decode(const Json& json) {
        if (!json.is_string()) {
            throwJsonTypeMismatch("a string", json);
        }
        return json.get<std::string>();
    }
};

template <JsonCodable T>
struct JsonCoder<std::vector<T>> {
    static Json encode(const std::vector<T>& values) {
        Json array = Json::array();
        for (const auto& value : values) {
            array.push_back(encodeJson<T>(value));
        }
        return array;
    }
    static std::vector<T> decode(const Json& json) {
        if (!json.is_array()) {
            throwJsonTypeMismatch("an array", json);
        }
        std::vector<T> values;
        values.reserve(json.size());
        for (std::size_t index = 0; index < json.size(); ++index) {
            try {
                values.push_back(decodeJson<T>(json[index]));
            } catch (JsonDecodingError& error) {
                error.prependIndex(index);
                throw;
            }
        }
        return values;
    }
};

template <JsonCodable T>
struct JsonCoder<std::map<std::string, T>> {
    static Json encode(const std::map<std::string, T>& values) {
        Json object = Json::object();
        for (const auto& [key, value] : values) {
            object[key] = encodeJson<T>(value);
        }
        return object;
    }
    static std::map<std::string, T> decode(const Json& json) {
        if (!json.is_object()) {
            throwJsonTypeMismatch("an object", json);
        }
        std::map<std::string, T> values;
        for (const auto& [key, value] : json.items()) {
            try {
                values.insert_or_assign(key, decodeJson<T>(value));
            } catch (JsonDecodingError& error) {
                error.prependKey(key);
                throw;
            }
        }
        return values;
    }
};

template <JsonCodable T>
struct JsonCoder<std::optional<T>> {
    static Json encode(const std::optional<T>& value) {
        return value ? encodeJson<T>(*value) : Json(nullptr);
    }
    static std::optional<T> decode(const Json& json) {
        if (json.is_null()) {
            return std::nullopt;
        }
        return decodeJson<T>(json);
    }
};

// One case of an enumeration and the name it is coded by.
template <typename Enum>
struct JsonEnumCase {
    Enum value;
    std::string_view name;
};

// Codes an enumeration as the name of its case; an unknown name or a value outside the table fails.
template <typename Enum, const auto& cases>
struct JsonEnumCoder {
    static Json encode(Enum value) {
        for (const auto& entry : cases) {
            if (entry.value == value) {
                return std::string(entry.name);
            }
        }
        throw JsonEncodingError("cannot encode an unnamed enumeration value " +
                                std::to_string(static_cast<long long>(value)));
    }
    static Enum decode(const Json& json) {
        if (!json.is_string()) {
            throwJsonTypeMismatch("a string", json);
        }
        const auto& name = json.get_ref<const std::string&>();
        for (const auto& entry : cases) {
            if (entry.name == name) {
                return entry.value;
            }
        }
        throw JsonDecodingError("unknown case \"" + name + "\"");
    }
};

} // namespace pellwyn
