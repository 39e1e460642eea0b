/*
 * Checks that BannerProvider makes a banner on the first request and reuses it for later ones,
 * moving it to the screen that asked. The scripted mediator records makeBanner calls and the
 * recording view counts loads, which separates making a banner from asking it for an ad.
 */
#include "Ads/BannerProvider.hpp"
#include "Tests/Support/Platform/TestViewController.hpp"
#include "Tests/Support/Services/ScriptedAdsMediator.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

using testing::RecordingBannerView;
using testing::ScriptedAdsMediator;

TEST(BannerProvider, OneBannerIsMadeAndHandedToEachScreenWithItsFirstPlacement) {
    auto mediator = std::make_shared<ScriptedAdsMediator>();
    BannerProvider provider(mediator);
    provider.setEnabled(true);
    auto first = platform::testing::makeTestViewController();
    auto second = platform::testing::makeTestViewController();

    auto banner = provider.banner("game", first);
    ASSERT_TRUE(banner);
    EXPECT_EQ(provider.banner("map", second), banner);
    EXPECT_EQ(banner->rootViewController(), second);
    // The reused banner keeps the placement it was made with, so the "map" passed by the second
    // request has no effect on it.
    EXPECT_EQ(banner->placement(), "game");
    EXPECT_EQ(mediator->calls, std::vector<std::string>{"makeBanner game"});
    // Every request while enabled asks for a fresh ad.
    EXPECT_EQ(std::static_pointer_cast<RecordingBannerView>(banner)->loads, 2);
}

TEST(BannerProvider, DisabledBannersAreMadeButLoadNothing) {
    auto mediator = std::make_shared<ScriptedAdsMediator>();
    BannerProvider provider(mediator);
    // setEnabled is not called in this test, so it relies on a new provider starting out disabled.
    auto banner = provider.banner(std::nullopt, platform::testing::makeTestViewController());
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->placement(), std::nullopt);
    EXPECT_EQ(std::static_pointer_cast<RecordingBannerView>(banner)->loads, 0);
}

TEST(BannerProvider, AMediatorWithoutBannersIsAskedAgainNextTime) {
    auto mediator = std::make_shared<ScriptedAdsMediator>();
    mediator->makesBanners = false;
    BannerProvider provider(mediator);
    provider.setEnabled(true);
    auto screen = platform::testing::makeTestViewController();
    // A null result is not remembered: the second call reaches the mediator again, which is why
    // makeBanner is recorded twice below.
    EXPECT_EQ(provider.banner("game", screen), nullptr);
    mediator->makesBanners = true;
    EXPECT_NE(provider.banner("game", screen), nullptr);
    EXPECT_EQ(mediator->calls, (std::vector<std::string>{"makeBanner game", "makeBanner game"}));
    EXPECT_EQ(provider.bannerSize(), (ui::Size{320, 50}));
}

} // namespace
} // namespace pellwyn
