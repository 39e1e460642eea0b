#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/ScriptedRemoteConfig.hpp"

#include <gtest/gtest.h>

using sdk::RemoteConfigFetchAndActivateStatus;
using sdk::RemoteConfigFetchStatus;
using sdk::ScriptedRemoteConfig;

TEST(ScriptedRemoteConfig, AnswersEachFetchOnALaterTurnAsScripted) {
    auto loop = platform::RunLoop::makeManual();
    auto config = std::make_shared<ScriptedRemoteConfig>(loop);
    // Gives the config an earlier successful fetch, so the cached answer has a value to return.
    config->restore({{"keys_per_video", "2"}}, RemoteConfigFetchStatus::success);
    config->setDefaults({{"show_banner", "true"}});

    std::vector<RemoteConfigFetchAndActivateStatus> answers;
    auto fetch = [&] {
        config->fetchAndActivate([&](RemoteConfigFetchAndActivateStatus status, std::optional<std::string>) {
            answers.push_back(status);
        });
    };

    config->serverValues = {{"keys_per_video", "3"}};
    config->answersFromCache = true;
    fetch();
    EXPECT_TRUE(answers.empty());
    loop->runUntilIdle();
    EXPECT_EQ(config->configValue("keys_per_video").text, "2") << "answered from what was fetched before";

    config->answersFromCache = false;
    fetch();
    loop->runUntilIdle();
    EXPECT_EQ(config->configValue("keys_per_video").text, "3");
    // The server never sent this key, so the default still answers for it.
    EXPECT_EQ(config->configValue("show_banner").text, "true");

    config->fetchError = "offline";
    // A new server value makes it visible if a failed fetch were applied by mistake; "3" must
    // stay.
    config->serverValues = {{"keys_per_video", "9"}};
    fetch();
    loop->runUntilIdle();
    EXPECT_EQ(config->lastFetchStatus(), RemoteConfigFetchStatus::failure);
    EXPECT_EQ(config->configValue("keys_per_video").text, "3");

    EXPECT_EQ(answers, (std::vector{RemoteConfigFetchAndActivateStatus::successUsingPreFetchedData,
                                    RemoteConfigFetchAndActivateStatus::successFetchedFromRemote,
                                    RemoteConfigFetchAndActivateStatus::error}));
    // The cached and the failed fetch count as well.
    EXPECT_EQ(config->fetchCount(), 3);
}
