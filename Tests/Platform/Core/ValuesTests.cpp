/*
 * Checks small platform helpers against tables of good and bad input: link filtering, Base64,
 * command-line parsing and seeded random numbers. The tests share no state, so each one builds its
 * own inputs. Most failure messages carry the row that failed, since one test loops over many
 * rows.
 */
#include "Platform/Core/Base64.hpp"
#include "Platform/Core/CommandLine.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Core/UrlOpener.hpp"

#include <gtest/gtest.h>

#include <set>

TEST(UrlOpener, OnlyWebAndMailLinksOpen) {
    // A scheme alone is not enough ("http:" is refused), and a valid scheme does not excuse a line
    // break later in the text. Case is ignored, as the upper-case row shows.
    const std::vector<std::pair<std::string, bool>> table{
        {"https://example.org/page?q=1", true},
        {"HTTP://EXAMPLE.ORG", true},
        {"mailto:support@example.org", true},
        {"http:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"itms-apps://itunes.example/app/id1", false},
        {"ftp://example.org", false},
        {"-rf", false},
        {"", false},
        {"://no-scheme", false},
        {"https://example.org/\nsecond line", false},
    };
    platform::RecordingUrlOpener opener;
    for (const auto& [url, openable] : table) {
        EXPECT_EQ(opener.canOpen(url), openable) << url;
        EXPECT_EQ(opener.open(url), openable) << url;
    }
    // Three rows are openable. The count stays 3 although canOpen also ran on each row, so asking
    // must not record anything.
    EXPECT_EQ(opener.opened.size(), 3u);
    EXPECT_EQ(platform::UrlOpener::scheme("HTTPS://x"), "https");
}

TEST(Base64, RoundTripsEveryLengthAndRejectsMalformedText) {
    platform::Bytes bytes;
    // Lengths 0 to 19 meet each remainder of division by 3, and so each amount of padding: none,
    // one or two signs.
    for (int length = 0; length < 20; ++length) {
        EXPECT_EQ(platform::Base64::decode(platform::Base64::encode(bytes)), bytes) << length;
        // The cast wraps at 256, which gives low and high bytes: 200, 237, then 274 becomes 18.
        bytes.push_back(static_cast<std::uint8_t>(length * 37 + 200));
    }
    EXPECT_EQ(platform::Base64::encode({'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(platform::Base64::encode({'M'}), "TQ==");
    // Wrong length, misplaced padding, a foreign character, padding alone, and two padded texts
    // joined together.
    for (const char* bad : {"TWF", "T===", "TW=u", "TWF*", "====", "TQ==TQ=="}) {
        EXPECT_EQ(platform::Base64::decode(bad), std::nullopt) << bad;
    }
}

TEST(CommandLine, ParsesOptionsAndNamesTheBadArgument) {
    using platform::CommandLine;
    const auto ok =
        CommandLine::parse({"--device", "pad", "--screenshot", "out.png", "--after", "2.5", "--size",
                            "800x600", "--open-notification", "daily_local_monday_20:30"});
    // Asserted rather than expected, because the lines below dereference the optional.
    ASSERT_TRUE(ok.options) << ok.error;
    EXPECT_EQ(ok.options->device, "pad");
    EXPECT_EQ(ok.options->screenshot, "out.png");
    EXPECT_EQ(ok.options->after, 2.5);
    EXPECT_EQ(ok.options->windowWidth, 800);
    EXPECT_EQ(ok.options->windowHeight, 600);
    EXPECT_EQ(ok.options->openNotification, "daily_local_monday_20:30");
    EXPECT_EQ(CommandLine::parse({}).options, CommandLine{});
    // The upper limit is inclusive: 4096 passes here, while 4097 on either side is in the bad
    // table.
    const auto largest = CommandLine::parse({"--size", "4096x4096"});
    ASSERT_TRUE(largest.options) << largest.error;
    EXPECT_EQ(largest.options->windowWidth, 4096);

    const std::vector<std::vector<std::string>> bad{{"--device", "watch"},  {"--device"},
                                                    {"--after", "soon"},    {"--after", "-1"},
                                                    {"--after", "nan"},     {"--size", "800"},
                                                    {"--size", "10x10"},    {"--bogus"},
                                                    {"--screenshot"},       {"--size", "16384x16384"},
                                                    {"--size", "4097x600"}, {"--size", "800x4097"}};
    for (const auto& arguments : bad) {
        const auto result = CommandLine::parse(arguments);
        EXPECT_FALSE(result.options) << arguments.front();
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(RandomSource, SeededSourcesRepeatAndStayInRange) {
    platform::SeededRandom a(42), b(42);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const auto value = a.uniformInt(-2, 2);
        EXPECT_EQ(value, b.uniformInt(-2, 2));
        seen.insert(value);
        const double unit = a.uniform(3.0, 4.0);
        // The result is dropped, but the draw keeps b in step with a. Without it the next
        // uniformInt comparison would read different positions of the sequence.
        b.uniform(3.0, 4.0);
        EXPECT_GE(unit, 3.0);
        EXPECT_LT(unit, 4.0);
    }
    // Both ends of the integer range can be drawn, unlike uniform, whose upper end is excluded.
    EXPECT_EQ(seen, (std::set<std::int64_t>{-2, -1, 0, 1, 2}));
    // A reversed or empty range yields its first argument instead of failing.
    EXPECT_EQ(a.uniformInt(5, 1), 5);
    EXPECT_EQ(a.uniform(1.0, 1.0), 1.0);
}
