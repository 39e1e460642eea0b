/*
 * Checks text helpers whose limits are counted in different units: substring offsets count
 * characters, while the prefix limit counts bytes. Table rows cover clamping, multi-byte
 * characters and malformed UTF-8, and the last test checks that empty strings share no state
 * between calls.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/StringExtensions.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

TEST(StringExtensionsTests, SubstringClampsBothOffsetsIntoTheText) {
    // Both offsets are inclusive, so 1 to 3 of "board" is "oar" and 4 to 4 is "d". Reversed or
    // wholly outside ranges give an empty text. The INT64 extremes need clamping before any length
    // is computed, as last − first would overflow.
    const struct {
        std::string text;
        std::int64_t first, last;
        std::string result;
    } cases[] = {
        {"board", 1, 3, "oar"},
        {"board", 3, 1, ""},
        {"board", -2, 10, "board"},
        {"board", 4, 4, "d"},
        {"board", 5, 9, ""},
        {"board", -5, -1, ""},
        {"board", INT64_MIN, INT64_MAX, "board"},
        {"", 0, 0, ""},
        {"über", 0, 1, "üb"},
        {"über", 1, 3, "ber"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(substring(c.text, c.first, c.last), c.result) << c.text << " " << c.first << " " << c.last;
    }
}

TEST(StringExtensionsTests, PrefixOfBytesNeverCutsACharacter) {
    // A limit inside a character moves back to that character's start: "a€b" is 1 + 3 + 1 bytes,
    // so 3 bytes hold just "a" and 4 hold "a€".
    const struct {
        std::string text;
        std::size_t bytes;
        std::string result;
    } cases[] = {
        {"board", 9, "board"},
        {"board", 5, "board"},
        {"board", 2, "bo"},
        {"board", 0, ""},
        // "ü" is two bytes, "€" three, "𝄞" four.
        {"über", 1, ""},
        {"über", 2, "ü"},
        {"a€b", 3, "a"},
        {"a€b", 4, "a€"},
        {"𝄞𝄞", 7, "𝄞"},
        // Four continuation bytes in a row are not UTF-8: cut where asked.
        {"a\x80\x80\x80\x80", 4, "a\x80\x80\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prefixOfBytes(c.text, c.bytes), c.result) << c.text << " " << c.bytes;
    }
}

TEST(StringExtensionsTests, CapitalizedStartsEveryWordUpperAndLowersTheRest) {
    // White space is kept as it is, and tabs and line ends start a new word as spaces do. The "ü"
    // that starts a word stays lower case.
    const struct {
        std::string text;
        std::string result;
    } cases[] = {
        {"invalid clamp range", "Invalid Clamp Range"},
        {"ALL CAPS", "All Caps"},
        {"mIxEd", "Mixed"},
        {"  leading", "  Leading"},
        {"tab\tline\nend", "Tab\tLine\nEnd"},
        {"über straße", "über Straße"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(capitalized(c.text), c.result) << c.text;
    }
}

TEST(StringExtensionsTests, EachEmptyStringIsFreshSoWritingIntoOneLeavesTheNextEmpty) {
    // Writes straight into the returned string; if calls shared one, this text would show up in
    // the checks below.
    emptyString() += "written";
    auto text = emptyString();
    text += "also written";
    EXPECT_EQ(emptyString(), "");
    EXPECT_EQ(emptyString().size(), 0u);
}

} // namespace
} // namespace pellwyn
