/*
 * Turns bytes into hexadecimal text and back, with two digits for each byte, the high half first.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/DataExtensions.hpp"

#include "Platform/Core/Hex.hpp"
#include "Platform/UI/AttributedString.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

namespace pellwyn {

std::string hexString(const platform::Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const auto byte : bytes) {
        // The high four bits pick the first digit: 0xAB gives index 10, "a", and then index 11,
        // "b".
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

std::optional<platform::Bytes> initHex(std::string_view text) {
    // Characters, not bytes, decide the length: a multi-byte character is one (non-hex) character.
    if (ui::AttributedString::characterCount(std::string(text)) % 2 != 0) {
        softAssertionFailure("corrupted hex string");
        return std::nullopt;
    }
    platform::Bytes bytes;
    bytes.reserve(text.size() / 2);
    // Stepping by bytes is enough after the character check: a multi-byte character puts a non-hex
    // byte into some pair, and that pair fails below.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto high = platform::hexDigitValue(text[i]);
        const auto low = platform::hexDigitValue(text[i + 1]);
        if (!high || !low) {
            softAssertionFailure("corrupted hex string");
            return std::nullopt;
        }
        // "7f" gives 7 << 4 | 15, which is 127.
        bytes.push_back(static_cast<std::uint8_t>(*high << 4 | *low));
    }
    return bytes;
}

} // namespace pellwyn
