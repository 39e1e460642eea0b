/*
 * Reads a stored variant as a requested type and gives nothing when the value would not come
 * through exactly. Booleans, both integer kinds and doubles convert among each other through range
 * and round-trip checks, with no rounding or clamping. Strings and bytes come back only as
 * themselves, so the text "1" is not a number here.
 */
#include "Platform/Core/Value.hpp"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// 2^63 and 2^64 are exact doubles; every double below them that is integral fits the integer type.
constexpr double twoTo63 = 9223372036854775808.0;
constexpr double twoTo64 = 18446744073709551616.0;

std::optional<std::int64_t> intFromDouble(double value) {
    // The check comes before the cast because casting NaN or an out-of-range double is undefined
    // behaviour. The bounds are uneven: -2^63 is a valid int64, while 2^63 is one above the
    // largest.
    if (!std::isfinite(value) || std::trunc(value) != value || value < -twoTo63 || value >= twoTo63) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

std::optional<std::uint64_t> uintFromDouble(double value) {
    // A fraction such as 1.5 is refused, not truncated; -0.0 is not below zero and gives 0.
    if (!std::isfinite(value) || std::trunc(value) != value || value < 0 || value >= twoTo64) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(value);
}

// Whether an integer survives the trip to a double and back unchanged.
template <typename Integer>
std::optional<double> exactDouble(Integer value) {
    const double converted = static_cast<double>(value);
    if constexpr (std::is_signed_v<Integer>) {
        // The range test must come first: INT64_MAX rounds up to 2^63, and casting that back would
        // be undefined. Below the limit the round trip finds lost digits: 9007199254740993 becomes
        // 9007199254740992 and is refused.
        if (converted >= twoTo63 || static_cast<Integer>(converted) != value) {
            return std::nullopt;
        }
    } else {
        if (converted >= twoTo64 || static_cast<Integer>(converted) != value) {
            return std::nullopt;
        }
    }
    return converted;
}

} // namespace

// Booleans count as numbers, in line with the conversions below that read them as 0 or 1.
bool Value::isNumber() const {
    return std::holds_alternative<bool>(storage) || std::holds_alternative<std::int64_t>(storage) ||
           std::holds_alternative<std::uint64_t>(storage) || std::holds_alternative<double>(storage);
}

std::optional<bool> Value::asBool() const {
    if (auto value = std::get_if<bool>(&storage)) {
        return *value;
    }
    if (!isNumber()) {
        return std::nullopt;
    }
    // Going through asInt lets integers and doubles share one rule: 1.0 gives true, while 2 and
    // 0.5 give nothing.
    auto number = asInt();
    if (number && (*number == 0 || *number == 1)) {
        return *number == 1;
    }
    return std::nullopt;
}

std::optional<std::int64_t> Value::asInt() const {
    if (auto value = std::get_if<bool>(&storage)) {
        return *value ? 1 : 0;
    }
    if (auto value = std::get_if<std::int64_t>(&storage)) {
        return *value;
    }
    if (auto value = std::get_if<std::uint64_t>(&storage)) {
        // Anything above INT64_MAX has no signed counterpart, so it is refused before the cast.
        if (*value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(*value);
    }
    if (auto value = std::get_if<double>(&storage)) {
        return intFromDouble(*value);
    }
    return std::nullopt;
}

std::optional<std::uint64_t> Value::asUInt() const {
    if (auto value = std::get_if<bool>(&storage)) {
        return *value ? 1u : 0u;
    }
    if (auto value = std::get_if<std::int64_t>(&storage)) {
        // Without this test, -1 would wrap round to the largest unsigned value.
        if (*value < 0) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(*value);
    }
    if (auto value = std::get_if<std::uint64_t>(&storage)) {
        return *value;
    }
    if (auto value = std::get_if<double>(&storage)) {
        return uintFromDouble(*value);
    }
    return std::nullopt;
}

std::optional<double> Value::asDouble() const {
    if (auto value = std::get_if<bool>(&storage)) {
        return *value ? 1.0 : 0.0;
    }
    if (auto value = std::get_if<std::int64_t>(&storage)) {
        return exactDouble(*value);
    }
    if (auto value = std::get_if<std::uint64_t>(&storage)) {
        return exactDouble(*value);
    }
    if (auto value = std::get_if<double>(&storage)) {
        // A stored double needs no exactness check, so NaN and the infinities are returned too.
        return *value;
    }
    return std::nullopt;
}

std::optional<std::string> Value::asString() const {
    if (auto value = std::get_if<std::string>(&storage)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<Bytes> Value::asData() const {
    if (auto value = std::get_if<Bytes>(&storage)) {
        return *value;
    }
    return std::nullopt;
}

} // namespace platform
