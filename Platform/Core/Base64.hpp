// Standard base64 (RFC 4648, with padding) for bytes stored in text files.
#pragma once

#include "Platform/Core/Value.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Base64 {
    static std::string encode(const Bytes& bytes);
    // Nothing when the text is not canonical padded base64.
    static std::optional<Bytes> decode(std::string_view text);
};

} // namespace platform
