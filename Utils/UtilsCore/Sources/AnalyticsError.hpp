// An error report as analytics receives it: what failed (domain), a code and string details.
#pragma once

#include "Platform/Core/Error.hpp"
#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace pellwyn {

struct AnalyticsError {
    std::string domain;
    std::int64_t code = 0;
    std::map<std::string, std::string> parameters;

    bool operator==(const AnalyticsError&) const = default;

    // A platform error with the same domain and code and every parameter as a text in its user info.
    platform::Error nsError() const;
};

// {"domain": text, "code": integer, "parameters": {text: text}}; all three keys are required.
template <>
struct JsonCoder<AnalyticsError> {
    static Json encode(const AnalyticsError& error);
    static AnalyticsError decode(const Json& json);
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::AnalyticsError> {
    std::size_t operator()(const pellwyn::AnalyticsError& error) const noexcept;
};
