/*
 * Copies remote configuration text into typed fields through one reader per kind of value. Each
 * reader passes over a missing or empty key silently, then parses and range-checks the text, and
 * writes the field only when both succeed; rejected text goes to the debug log. The fields are
 * independent, so one bad value does not hold back the others.
 */
#include "Sources/Services/Settings/RemoteSettings.hpp"

#include "Utils/UtilsCore/Sources/DebugLog.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace pellwyn {

namespace {

// The key's value when it holds non-empty text.
std::optional<sdk::RemoteConfigValue> present(const sdk::RemoteConfig& client, const char* key) {
    auto value = client.configValue(key);
    if (!value.text || value.text->empty()) {
        return std::nullopt;
    }
    return value;
}

void ignored(const char* key, const sdk::RemoteConfigValue& value) {
    debugLog(std::string("ignored remote value for ") + key + ": \"" + value.text.value_or("") + "\"");
}

void readBool(const sdk::RemoteConfig& client, const char* key, bool& field) {
    const auto value = present(client, key);
    if (!value) {
        return;
    }
    if (const auto parsed = value->boolValue()) {
        field = *parsed;
    } else {
        ignored(key, *value);
    }
}

// The minimum is inclusive: with a minimum of 1, the text "1" is stored, while "0" is logged and
// the field stays as it was.
void readCount(const sdk::RemoteConfig& client, const char* key, std::int64_t minimum, std::int64_t& field) {
    const auto value = present(client, key);
    if (!value) {
        return;
    }
    const auto parsed = value->integerValue();
    if (parsed && *parsed >= minimum) {
        field = *parsed;
    } else {
        ignored(key, *value);
    }
}

void readDuration(const sdk::RemoteConfig& client, const char* key, double& field) {
    const auto value = present(client, key);
    if (!value) {
        return;
    }
    const auto parsed = value->numberValue();
    // The finite test is what stops positive infinity, which would pass the comparison with zero.
    if (parsed && std::isfinite(*parsed) && *parsed >= 0.0) {
        field = *parsed;
    } else {
        ignored(key, *value);
    }
}

} // namespace

void RemoteSettings::update(const sdk::RemoteConfig& client) {
    readDuration(client, interstitialCooldownKey, interstitialCooldown);
    readBool(client, interstitialOnLevelFinishKey, interstitialOnLevelFinish);
    readBool(client, showBannerKey, showBanner);
    readCount(client, keysPerVideoKey, 0, keysPerVideo);
    readCount(client, keysVideoMultiplierKey, 1, keysVideoMultiplier);
}

std::int64_t RemoteSettings::multipliedKeys(std::int64_t keys) const {
    std::int64_t product = 0;
    // 3 keys with a multiplier of 5 give 15. On overflow the product is discarded and the signs
    // choose the limit: equal signs give the maximum, so 2^62 keys times 5 yield 2^63 - 1.
    if (__builtin_mul_overflow(keys, keysVideoMultiplier, &product)) {
        return (keys < 0) == (keysVideoMultiplier < 0) ? std::numeric_limits<std::int64_t>::max()
                                                       : std::numeric_limits<std::int64_t>::min();
    }
    return product;
}

} // namespace pellwyn
