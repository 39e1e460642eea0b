/*
 * Turns bytes into padded base64 text and back, three bytes to four characters. Both directions go
 * through a 24-bit chunk cut into four 6-bit values; encoding looks them up in the alphabet,
 * decoding in a reverse table computed from that alphabet at compile time. Empty input gives an
 * empty result both ways.
 */
#include "Platform/Core/Base64.hpp"

#include <array>

namespace platform {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> decodeTable() {
    std::array<int, 256> table{};
    for (auto& entry : table) {
        entry = -1;
    }
    for (size_t i = 0; i < alphabet.size(); ++i) {
        // The cast keeps the index within 0 to 255 where char is signed. Characters outside the
        // alphabet, '=' included, stay at -1.
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    }
    return table;
}

constexpr auto table = decodeTable();

} // namespace

std::string Base64::encode(const Bytes& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // For example, bytes 77, 97, 110 give the values 19, 22, 5, 46, which is "TWFu". Adding to i,
    // not subtracting from the unsigned size, avoids wrapping for inputs under two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned chunk = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += alphabet[(chunk >> 18) & 63];
        text += alphabet[(chunk >> 12) & 63];
        text += alphabet[(chunk >> 6) & 63];
        text += alphabet[chunk & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        const unsigned chunk = bytes[i] << 16;
        text += alphabet[(chunk >> 18) & 63];
        text += alphabet[(chunk >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const unsigned chunk = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text += alphabet[(chunk >> 18) & 63];
        text += alphabet[(chunk >> 12) & 63];
        text += alphabet[(chunk >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<Bytes> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding counts only in the last two places of the last group; any other '=' reaches
            // the table and is refused.
            if (c == '=' && last && j >= 2) {
                values[j] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) {
                return std::nullopt; // data after padding
            }
            values[j] = table[static_cast<unsigned char>(c)];
            if (values[j] < 0) {
                return std::nullopt;
            }
        }
        const unsigned chunk = (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 16));
        // Each '=' stands for one byte less: "TQ==" yields just 77.
        if (padding < 2) {
            bytes.push_back(static_cast<std::uint8_t>(chunk >> 8));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<std::uint8_t>(chunk));
        }
    }
    return bytes;
}

} // namespace platform
