/*
 * Converts between 16 bytes and their 36-character text, high digit first in both directions, so a
 * parsed text prints back the same except that its letters become upper case.
 */
#include "Platform/Core/UUID.hpp"

#include "Platform/Core/Hex.hpp"

namespace platform {

namespace {

constexpr std::size_t textLength = 36;

bool isHyphenPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

} // namespace

std::optional<UUID> UUID::parse(std::string_view text) {
    if (text.size() != textLength) {
        return std::nullopt;
    }
    UUID uuid;
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            continue;
        }
        const auto digit = hexDigitValue(text[i]);
        if (!digit) {
            return std::nullopt;
        }
        auto& byte = uuid.bytes[nibble / 2];
        // An even digit overwrites the byte as its high half and the next one fills the low half:
        // "E6" gives 0xE0, then 0xE0 | 0x06 = 0xE6.
        byte = static_cast<std::uint8_t>(nibble % 2 == 0 ? *digit << 4 : byte | *digit);
        ++nibble;
    }
    return uuid;
}

std::string UUID::uuidString() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(textLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // These count bytes, not characters: 4 bytes are 8 digits, which puts the first hyphen at
        // text position 8.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace platform
