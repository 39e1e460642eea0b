/*
 * Checks which texts are accepted as links and how an accepted link is taken apart. Parsing gives
 * no value for a text without a proper scheme, with blanks, control or non-ASCII characters, or
 * with a percent sign not followed by two hexadecimal digits.
 */
#include "Platform/Core/Url.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(UrlTests, OnlyTextsOfTheGenericSyntaxAreLinks) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"https://example.org/a/b?x=1&y=2#top", true},
        {"itms-apps://store.example/path?id=123", true},
        {"instagram://user?username=someone", true},
        {"mailto:help@example.org", true},
        {"app-settings:", true},
        {"https://example.org/%7Euser", true},
        {"https://example.org/a b", false},
        {"https://example.org/ü", false},
        {"https://example.org/%zz", false},
        {"https://example.org/%4", false},
        {"no scheme here", false},
        {":missing", false},
        {"1http://example.org", false},
        {"ht tp://example.org", false},
        {"", false},
        {"https://example.org/\n", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Url::parse(c.text).has_value(), c.valid) << c.text;
    }
}

TEST(UrlTests, PartsOfALink) {
    // Only the scheme is put in lower case; the host keeps its capitals and comes without user and
    // port. The absolute text stays exactly as it was given.
    const auto url = Url::parse("HTTPS://user@Example.org:8080/app/id123?pt=1&ct=2#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->host(), "Example.org");
    EXPECT_EQ(url->path(), "/app/id123");
    EXPECT_EQ(url->query(), "pt=1&ct=2");
    EXPECT_EQ(url->fragment(), "frag");
    EXPECT_EQ(url->absoluteString(), "HTTPS://user@Example.org:8080/app/id123?pt=1&ct=2#frag");

    const auto custom = Url::parse("instagram://user?username=name");
    ASSERT_TRUE(custom);
    // What follows "//" is the host, even in an app's own scheme, so the path here is empty.
    EXPECT_EQ(custom->host(), "user");
    EXPECT_EQ(custom->path(), "");
    EXPECT_EQ(custom->query(), "username=name");

    const auto mail = Url::parse("mailto:help@example.org");
    ASSERT_TRUE(mail);
    // Without "//" there is no host at all, which differs from an empty one, and the address is
    // the path.
    EXPECT_EQ(mail->host(), std::nullopt);
    EXPECT_EQ(mail->path(), "help@example.org");
}

} // namespace
} // namespace platform
