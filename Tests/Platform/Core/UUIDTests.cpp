/*
 * Checks that UUID text is read in one form only, 36 characters grouped 8-4-4-4-12 with
 * hexadecimal digits of either case, and is written back in upper case. Parsing gives no value for
 * anything else, including braces, missing hyphens or one digit too few or too many.
 */
#include "Platform/Core/UUID.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(UUIDTests, ParsesOnlyTheStandardForm) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"E621E1F8-C36C-495A-93FC-0C247A3E6E5F", true},
        {"e621e1f8-c36c-495a-93fc-0c247a3e6e5f", true},
        {"E621E1F8C36C495A93FC0C247A3E6E5F", false},
        {"E621E1F8-C36C-495A-93FC-0C247A3E6E5", false},
        {"E621E1F8-C36C-495A-93FC-0C247A3E6E5F0", false},
        {"E621E1F8-C36C-495A-93FC_0C247A3E6E5F", false},
        {"G621E1F8-C36C-495A-93FC-0C247A3E6E5F", false},
        {"{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UUID::parse(c.text).has_value(), c.valid) << c.text;
    }
}

TEST(UUIDTests, TextRoundTripsInUpperCase) {
    // Lower case goes in so that the upper case coming out is the type's own doing. Bytes follow
    // the order of the text: "00ff" fills the first two and the final "0a" the sixteenth.
    const auto uuid = UUID::parse("00ff10ab-0000-4000-8000-00000000000a");
    ASSERT_TRUE(uuid);
    EXPECT_EQ(uuid->bytes[0], 0x00);
    EXPECT_EQ(uuid->bytes[1], 0xFF);
    EXPECT_EQ(uuid->bytes[15], 0x0A);
    EXPECT_EQ(uuid->uuidString(), "00FF10AB-0000-4000-8000-00000000000A");
    EXPECT_EQ(UUID::parse(uuid->uuidString()), uuid);
}

} // namespace
} // namespace platform
