/*
 * Checks that RemoteAdsConfig takes cooldown, testing and verbose from the callables it is given,
 * and what it answers, including the count limit and ad type lists, when it has none.
 */
#include "Ads/RemoteAdsConfig.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

TEST(RemoteAdsConfig, ReadsItsSourcesAfreshOnEveryCall) {
    double cooldown = 60;
    bool testing = false;
    bool verbose = false;
    RemoteAdsConfig config({[&] { return cooldown; }, [&] { return testing; }, [&] { return verbose; }});
    EXPECT_EQ(config.cooldown(), 60);
    EXPECT_FALSE(config.testing());
    EXPECT_FALSE(config.verbose());
    // The callables capture these locals by reference, so values stored at construction would show
    // up here as a stale 60 or false.
    cooldown = 15;
    testing = true;
    verbose = true;
    EXPECT_EQ(config.cooldown(), 15);
    EXPECT_TRUE(config.testing());
    EXPECT_TRUE(config.verbose());
}

TEST(RemoteAdsConfig, FixedAnswersAndDefaults) {
    RemoteAdsConfig config({});
    EXPECT_EQ(config.cooldown(), 60);
    EXPECT_FALSE(config.testing());
    EXPECT_FALSE(config.verbose());
    EXPECT_EQ(config.maxCount(), 20);
    EXPECT_EQ(config.adTypes(),
              (std::vector<AdType>{AdType::interstitial, AdType::rewardedVideo, AdType::banner}));
    // Rewarded videos are among the ad types but left out of automatic caching.
    EXPECT_EQ(config.autocacheTypes(), (std::vector<AdType>{AdType::interstitial, AdType::banner}));
}

} // namespace
} // namespace pellwyn
