// The player's answer about sharing data with outside services.
#pragma once

#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include <array>

namespace pellwyn {

enum class ConsentStatus { agreed, disagreed };

inline constexpr std::array<JsonEnumCase<ConsentStatus>, 2> consentStatusCases{{
    {ConsentStatus::agreed, "agreed"},
    {ConsentStatus::disagreed, "disagreed"},
}};

template <>
struct JsonCoder<ConsentStatus> : JsonEnumCoder<ConsentStatus, consentStatusCases> {};

} // namespace pellwyn
