// An untyped stored value (number, text, bytes, list, map) with the store's exact-fit conversions.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

struct Value {
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value>;
    using Storage =
        std::variant<bool, std::int64_t, std::uint64_t, double, std::string, Bytes, Array, Dictionary>;

    Storage storage;

    Value() : storage(false) {}
    Value(bool value) : storage(value) {}
    Value(int value) : storage(static_cast<std::int64_t>(value)) {}
    Value(long value) : storage(static_cast<std::int64_t>(value)) {}
    Value(long long value) : storage(static_cast<std::int64_t>(value)) {}
    Value(unsigned value) : storage(static_cast<std::int64_t>(value)) {}
    Value(unsigned long value) : storage(static_cast<std::uint64_t>(value)) {}
    Value(unsigned long long value) : storage(static_cast<std::uint64_t>(value)) {}
    Value(double value) : storage(value) {}
    Value(const char* value) : storage(std::string(value)) {}
    Value(std::string value) : storage(std::move(value)) {}
    Value(Bytes value) : storage(std::move(value)) {}
    Value(Array value) : storage(std::move(value)) {}
    Value(Dictionary value) : storage(std::move(value)) {}

    bool operator==(const Value&) const = default;

    bool isNumber() const;

    // Numbers and Booleans convert to each other whenever the value fits the target exactly:
    // a stored 1 reads as true, 2 does not; 2.0 reads as the integer 2, 2.5 does not; -1 is no unsigned.
    std::optional<bool> asBool() const;
    std::optional<std::int64_t> asInt() const;
    std::optional<std::uint64_t> asUInt() const;
    std::optional<double> asDouble() const;
    // Text and bytes never convert from or to anything else.
    std::optional<std::string> asString() const;
    std::optional<Bytes> asData() const;
    const Array* asArray() const { return std::get_if<Array>(&storage); }
    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&storage); }
};

} // namespace platform
