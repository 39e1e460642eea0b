// A 128-bit universally unique identifier and its standard textual form (8-4-4-4-12 hex digits).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct UUID {
    std::array<std::uint8_t, 16> bytes{};

    bool operator==(const UUID&) const = default;
    auto operator<=>(const UUID&) const = default;

    // Accepts upper- and lower-case hex digits with hyphens exactly at the standard places.
    static std::optional<UUID> parse(std::string_view text);
    // Upper-case hex digits with hyphens, e.g. "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
    std::string uuidString() const;
};

} // namespace platform
