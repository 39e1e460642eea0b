/*
 * Interprets the stored text afresh on each call. Every reader trims outer whitespace, then needs
 * all of the remaining text to fit, and gives nothing for missing or unfit text.
 */
#include "Platform/Sdk/RemoteConfigValue.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace sdk {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

std::optional<double> RemoteConfigValue::numberValue() const {
    if (!text) {
        return std::nullopt;
    }
    const auto clean = trimmed(*text);
    double value = 0;
    const char* begin = clean.data();
    // std::from_chars accepts a leading minus but no plus, so the plus is stepped over.
    if (!clean.empty() && clean.front() == '+') {
        ++begin;
    }
    const auto* end = clean.data() + clean.size();
    const auto [last, error] = std::from_chars(begin, end, value, std::chars_format::general);
    // Comparing last with end rejects trailing text such as "12px"; the finite check rejects "inf"
    // and "nan", which std::from_chars parses.
    if (clean.empty() || error != std::errc() || last != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> RemoteConfigValue::integerValue() const {
    if (!text) {
        return std::nullopt;
    }
    const auto clean = trimmed(*text);
    std::int64_t value = 0;
    const auto* end = clean.data() + clean.size();
    // Tried before any double, which has 53 bits of precision: 9007199254740993 would come back as
    // 9007199254740992.
    const auto [last, error] = std::from_chars(clean.data(), end, value);
    if (!clean.empty() && error == std::errc() && last == end) {
        return value;
    }
    // "4.0" and "1e3" are whole numbers too, as long as they fit exactly.
    const auto number = numberValue();
    // The limits are -2^63 and 2^63, both exact as doubles. The upper one is excluded because the
    // largest 64-bit value is 2^63 - 1. This must precede the cast, which is undefined out of
    // range.
    if (!number || std::trunc(*number) != *number || *number < -9223372036854775808.0 ||
        *number >= 9223372036854775808.0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*number);
}

std::optional<bool> RemoteConfigValue::boolValue() const {
    if (!text) {
        return std::nullopt;
    }
    auto clean = trimmed(*text);
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF,
    // which bytes above 127 can be as plain char.
    std::transform(clean.begin(), clean.end(), clean.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (clean == "true" || clean == "yes" || clean == "on" || clean == "1") {
        return true;
    }
    if (clean == "false" || clean == "no" || clean == "off" || clean == "0") {
        return false;
    }
    return std::nullopt;
}

} // namespace sdk
