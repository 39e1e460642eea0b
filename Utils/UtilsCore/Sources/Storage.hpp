// The key-value store seam: untyped values under text keys, read back through typed readers.
#pragma once

#include "Platform/Core/UUID.hpp"
#include "Platform/Core/Value.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellwyn {

class Storage {
public:
    virtual ~Storage() = default;

    // The value stored under the key, or nothing.
    virtual std::optional<platform::Value> valueForKey(const std::string& key) const = 0;
    // Stores the value under the key, replacing what was there; no value removes the key.
    virtual void setValueForKey(std::optional<platform::Value> value, const std::string& key) = 0;

    // Typed readers: nothing when the key is absent or its value does not convert exactly (a stored 1
    // reads as true, 2 does not; -1 is no unsigned; a text never reads as a number or as bytes).
    std::optional<bool> boolForKey(const std::string& key) const;
    std::optional<std::int64_t> intForKey(const std::string& key) const;
    std::optional<std::uint64_t> uintForKey(const std::string& key) const;
    std::optional<double> doubleForKey(const std::string& key) const;
    std::optional<std::string> stringForKey(const std::string& key) const;
    std::optional<platform::Bytes> dataForKey(const std::string& key) const;
    // A text in the standard UUID form; any other text gives nothing.
    std::optional<platform::UUID> uuidForKey(const std::string& key) const;
    // Stores the UUID's standard upper-case text.
    void setUUIDForKey(const platform::UUID& uuid, const std::string& key);

    static constexpr std::size_t maximumSetAsideCopies = 5;
    // Where values once stored under `key` that could not be read are kept, oldest first: "<key>.unreadable",
    // then "<key>.unreadable.2" and on, `maximumSetAsideCopies` in all.
    static std::vector<std::string> setAsideKeys(const std::string& key);
    // Keeps a value that could not be read under the first free set-aside key of `key`, so that a later
    // save never destroys it: the same value found again is kept once, and when every place is taken the
    // newest copy gives way (the oldest are the likeliest to hold what the player lost). Says where, for
    // the report: "; kept under <key>", or "; not kept: <why>".
    std::string setAside(const platform::Value& value, const std::string& key);
};

} // namespace pellwyn
