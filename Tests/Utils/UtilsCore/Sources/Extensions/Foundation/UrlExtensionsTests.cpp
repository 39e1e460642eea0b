/*
 * Checks how store and profile links are put together from identifiers and host settings, and how
 * links are handed to an opener. Building a link yields an optional, empty when an identifier
 * doesn't fit into a URL. The opener tests use a recording opener, so they can compare the
 * returned flag with the list of what was really opened.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/UrlExtensions.hpp"

#include "Utils/UtilsCore/Sources/Extensions/Foundation/ApplicationExtensions.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

TEST(UrlExtensionsTests, StoreLinksCarryTheIdentifiersInOrder) {
    const auto campaign = appStoreCampaign("123", "provider", "map_promo");
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaign->scheme(), "https");
    // Compared with the configured setting and not a literal, so the test holds for whichever host
    // is configured.
    EXPECT_EQ(campaign->host(), LinkSettings::configured().appStoreHost);
    EXPECT_EQ(campaign->path(), "/app/apple-store/id123");
    EXPECT_EQ(campaign->query(), "pt=provider&ct=map_promo&mt=8");

    const auto reviews = appStoreReviews("123");
    ASSERT_TRUE(reviews);
    EXPECT_EQ(reviews->scheme(), "itms-apps");
    EXPECT_EQ(reviews->path(), "/WebObjects/MZStore.woa/wa/viewContentsUserReviews");
    EXPECT_EQ(reviews->query(), "id=123");
}

TEST(UrlExtensionsTests, ProfileLinksAndTheirHostsSetting) {
    EXPECT_EQ(instagramProfile("maker")->absoluteString(), "instagram://user?username=maker");
    LinkSettings settings;
    // The host comes from the settings passed in, so one call can be pointed elsewhere without
    // touching the configured ones.
    settings.instagramWebHost = "social.example";
    EXPECT_EQ(instagramWebProfile("maker", settings)->absoluteString(), "https://social.example/maker");
}

TEST(UrlExtensionsTests, IdentifiersThatBreakTheLinkGiveNothing) {
    // Spaces, non-ASCII letters and a bare percent sign are refused, not escaped.
    EXPECT_EQ(instagramProfile("two words"), std::nullopt);
    EXPECT_EQ(instagramWebProfile("ünïcode"), std::nullopt);
    EXPECT_EQ(appStoreReviews("12 3"), std::nullopt);
    EXPECT_EQ(appStoreCampaign("1", "p%", "c"), std::nullopt);
}

TEST(ApplicationExtensionsTests, OpensOnlyWhatCanBeOpened) {
    platform::RecordingUrlOpener opener;
    // The recording opener can't open the itms-apps scheme, so the call must return false and
    // leave the list empty.
    EXPECT_FALSE(openIfPossible(opener, *appStoreReviews("123")));
    EXPECT_TRUE(opener.opened.empty());
    const auto web = instagramWebProfile("maker");
    EXPECT_TRUE(openIfPossible(opener, *web));
    EXPECT_EQ(opener.opened, std::vector<std::string>{web->absoluteString()});
}

TEST(ApplicationExtensionsTests, DesktopHasNoSettingsPageToOpen) {
    platform::RecordingUrlOpener opener;
    EXPECT_FALSE(openSettings(opener));
    EXPECT_TRUE(opener.opened.empty());
}

} // namespace
} // namespace pellwyn
