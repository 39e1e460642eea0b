// One value of the remote configuration, kept as text and read as text, number or Boolean.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

enum class RemoteConfigSource {
    // No value anywhere.
    none,
    // From the defaults the program set.
    defaultValue,
    // From the last activated fetch.
    remote,
};

struct RemoteConfigValue {
    std::optional<std::string> text;
    RemoteConfigSource source = RemoteConfigSource::none;

    bool operator==(const RemoteConfigValue&) const = default;

    std::optional<std::string> stringValue() const { return text; }
    // The whole text as a finite decimal number ("3", "-2.5", "1e3"); nothing otherwise.
    std::optional<double> numberValue() const;
    // The whole text as a whole number that fits 64 bits ("12", "-3", "4.0"); nothing otherwise.
    std::optional<std::int64_t> integerValue() const;
    // "true", "yes", "on", "1" and "false", "no", "off", "0", in any case; nothing otherwise.
    std::optional<bool> boolValue() const;
};

} // namespace sdk
