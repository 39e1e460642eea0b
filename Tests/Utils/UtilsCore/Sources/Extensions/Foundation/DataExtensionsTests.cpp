/*
 * Checks turning bytes into lower-case hex text and back. Reading accepts both letter cases; on
 * failure it answers nothing and reports the text as corrupted. Empty text is valid and gives
 * empty bytes without a report.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/DataExtensions.hpp"

#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

TEST(DataExtensionsTests, HexStringSpellsEveryByteInLowerCase) {
    EXPECT_EQ(hexString({0x00, 0xAB, 0x7F}), "00ab7f");
    EXPECT_EQ(hexString({}), "");
    EXPECT_EQ(hexString({0xFF, 0x10}), "ff10");
}

TEST(DataExtensionsTests, InitHexReadsPairsOrReportsCorruption) {
    // "0x10", "+1" and " 1" have an even length and would pass a lenient number parser, so each
    // character must itself be a hex digit. "é" is two bytes in UTF-8, so a check for even length
    // alone would let it through.
    const struct {
        std::string text;
        std::optional<platform::Bytes> bytes;
    } cases[] = {
        {"00ab7F", platform::Bytes{0x00, 0xAB, 0x7F}},
        {"", platform::Bytes{}},
        {"FFff", platform::Bytes{0xFF, 0xFF}},
        {"abc", std::nullopt},
        {"zz00", std::nullopt},
        {"00zz", std::nullopt},
        {"0x10", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"é0", std::nullopt},
        {"é", std::nullopt},
    };
    for (const auto& c : cases) {
        testing::ScopedErrorTracker errors;
        EXPECT_EQ(initHex(c.text), c.bytes) << c.text;
        EXPECT_EQ(errors.domains(), c.bytes ? std::vector<std::string>{}
                                            : std::vector<std::string>{"[Assertion]: Corrupted Hex String"})
            << c.text;
    }
}

TEST(DataExtensionsTests, HexRoundTripsEveryByte) {
    platform::Bytes all;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<std::uint8_t>(byte));
    }
    EXPECT_EQ(initHex(hexString(all)), all);
}

} // namespace
} // namespace pellwyn
