// Bytes as hexadecimal text and back.
#pragma once

#include "Platform/Core/Value.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace pellwyn {

// Two lower-case hex digits per byte, no separators: {0x00, 0xAB, 0x7F} gives "00ab7f".
std::string hexString(const platform::Bytes& bytes);

// The bytes the text spells in pairs of hex digits (either case). An odd length or a pair that is not
// hexadecimal is reported as the soft assertion "corrupted hex string" and gives nothing.
std::optional<platform::Bytes> initHex(std::string_view text);

} // namespace pellwyn
