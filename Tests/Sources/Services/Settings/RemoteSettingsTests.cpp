/*
 * A scripted config client supplies string values that the service turns into typed settings and
 * publishes through its relay. A fetch begins at start() and at each activation notice, and its
 * answer arrives when the manual loop runs. Only usable strings overwrite a field, and the others
 * leave what an earlier answer set. The tests count publications as well as values, because an
 * answer publishes even when nothing changed while a failed fetch publishes nothing.
 */
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/ScriptedRemoteConfig.hpp"
#include "Sources/Services/Settings/CloudRemoteSettingsService.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace pellwyn;

namespace {

class Fixture {
public:
    // The subscription is made before any test calls start(), so the first entry in the published
    // list is the defaults.
    Fixture()
        : loop(platform::RunLoop::makeManual()), client(std::make_shared<sdk::ScriptedRemoteConfig>(loop)),
          service(std::make_shared<CloudRemoteSettingsService>(client, loop->notificationCenter())) {
        subscription = service->settingsRelay().subscribe(
            [this](const RemoteSettings& value) { published.push_back(value); });
    }
    // The callback writes into this object, so it is disconnected before the members are
    // destroyed.
    ~Fixture() { subscription.dispose(); }

    std::shared_ptr<platform::RunLoop> loop;
    std::shared_ptr<sdk::ScriptedRemoteConfig> client;
    std::shared_ptr<CloudRemoteSettingsService> service;
    // The current value on subscription, then every publication.
    std::vector<RemoteSettings> published;
    rx::Disposable subscription;
};

// Begins with the default settings and applies one change, so a test states only the fields that
// differ from the defaults.
RemoteSettings with(std::function<void(RemoteSettings&)> change) {
    RemoteSettings settings;
    change(settings);
    return settings;
}

} // namespace

TEST(RemoteSettings, AFetchOverwritesTheFieldsWithUsableValuesOnly) {
    const RemoteSettings defaults;
    struct Case {
        std::map<std::string, std::string> server;
        RemoteSettings expected;
    };
    // The limits differ by field: zero is accepted for keys_per_video but ignored for
    // keys_video_multiplier. In the full row the expected fields follow the order of the struct,
    // not that of the server map: 12.5 for the cooldown, false for level finish, 0 keys,
    // multiplier 2, false for the banner.
    const std::vector<Case> cases{
        {{}, defaults},
        {{{"keys_per_video", "3"}}, with([](auto& s) { s.keysPerVideo = 3; })},
        {{{"interstitial_cooldown", "12.5"},
          {"interstitial_on_level_finish", "false"},
          {"show_banner", "false"},
          {"keys_per_video", "0"},
          {"keys_video_multiplier", "2"}},
         {12.5, false, 0, 2, false}},
        {{{"keys_video_multiplier", ""}}, defaults},
        {{{"unrelated", "1"}}, defaults},
        // Values that cannot be meant: each is ignored and the field keeps its value.
        {{{"keys_per_video", "-1"}}, defaults},
        {{{"keys_per_video", "2.5"}}, defaults},
        {{{"keys_per_video", "1e30"}}, defaults},
        {{{"keys_per_video", "lots"}}, defaults},
        {{{"keys_video_multiplier", "0"}}, defaults},
        {{{"keys_video_multiplier", "-5"}}, defaults},
        {{{"interstitial_cooldown", "-5"}}, defaults},
        {{{"interstitial_cooldown", "inf"}}, defaults},
        {{{"interstitial_cooldown", "nan"}}, defaults},
        {{{"interstitial_cooldown", "soon"}}, defaults},
        {{{"show_banner", "maybe"}}, defaults},
        {{{"interstitial_on_level_finish", "2"}}, defaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.server));
        // Fields keep earlier remote values, so each case needs a new service to start from the
        // defaults.
        Fixture fixture;
        fixture.client->serverValues = c.server;
        fixture.service->start();
        fixture.loop->runUntilIdle();
        // The answer publishes once even when the server sent nothing usable, so the count is the
        // same for every row.
        ASSERT_EQ(fixture.published.size(), 2u) << "the defaults, then the fetched values";
        EXPECT_EQ(fixture.published[0], defaults);
        EXPECT_EQ(fixture.published[1], c.expected);
    }
}

TEST(RemoteSettings, AFieldKeepsTheLastRemoteValueSeen) {
    Fixture fixture;
    fixture.client->serverValues = {{"keys_video_multiplier", "7"}};
    fixture.service->start();
    fixture.loop->runUntilIdle();
    // Neither new value is usable. The multiplier stays at the 7 from the first fetch instead of
    // falling back to its default, and keysPerVideo, never set remotely, stays at its default.
    fixture.client->serverValues = {{"keys_video_multiplier", ""}, {"keys_per_video", "oops"}};
    fixture.loop->notifications().post(platform::AppNotification::didBecomeActive);
    fixture.loop->runUntilIdle();
    EXPECT_EQ(fixture.published.back(), with([](auto& s) { s.keysVideoMultiplier = 7; }));
}

TEST(RemoteSettings, StartAppliesWhatAnEarlierLaunchActivatedBeforeItFetches) {
    Fixture fixture;
    fixture.client->restore({{"keys_per_video", "8"}}, sdk::RemoteConfigFetchStatus::success);
    fixture.client->fetchError = "offline";
    fixture.service->start();
    // The loop has not run yet, so the 8 can only come from what the client already held.
    EXPECT_EQ(fixture.service->settings().keysPerVideo, 8) << "applied at once, before any answer";
    fixture.loop->runUntilIdle();
    // The two entries are the defaults at subscription and the restored values at start.
    EXPECT_EQ(fixture.published.size(), 2u) << "a failed fetch publishes nothing";
    EXPECT_EQ(fixture.service->settings().keysPerVideo, 8);
}

TEST(RemoteSettings, WithoutAnyFetchYetTheDefaultsHoldWhateverTheClientHolds) {
    Fixture fixture;
    // The client holds the same 8 as a client restored after a success, but its status says that
    // nothing was ever fetched, so start() neither applies it nor publishes.
    fixture.client->restore({{"keys_per_video", "8"}}, sdk::RemoteConfigFetchStatus::noFetchYet);
    fixture.client->fetchError = "offline";
    fixture.service->start();
    fixture.loop->runUntilIdle();
    EXPECT_EQ(fixture.published, std::vector<RemoteSettings>{RemoteSettings{}});
}

TEST(RemoteSettings, EveryActivationFetchesAndEveryAnswerButAnErrorPublishes) {
    Fixture fixture;
    fixture.service->start();
    fixture.loop->runUntilIdle();
    EXPECT_EQ(fixture.client->fetchCount(), 1);
    // The interval depends on the build, so the expected value is chosen by the same test of the
    // environment.
    EXPECT_EQ(fixture.client->configSettings().minimumFetchInterval,
              Environment::isDebug() ? CloudRemoteSettingsService::debugFetchInterval
                                     : CloudRemoteSettingsService::releaseFetchInterval);

    fixture.client->answersFromCache = true;
    fixture.loop->notifications().post(platform::AppNotification::didBecomeActive);
    fixture.loop->runUntilIdle();
    EXPECT_EQ(fixture.client->fetchCount(), 2);
    // The three are the defaults at subscription, the first answer and the cached one. The error
    // that follows raises the fetch count but not this number.
    EXPECT_EQ(fixture.published.size(), 3u) << "an answer from what the client holds publishes too";

    fixture.client->fetchError = "timed out";
    fixture.loop->notifications().post(platform::AppNotification::didBecomeActive);
    fixture.loop->runUntilIdle();
    EXPECT_EQ(fixture.client->fetchCount(), 3);
    EXPECT_EQ(fixture.published.size(), 3u);

    // The notification centre belongs to the loop and outlives the service, so the notice is still
    // posted and must find nobody who fetches.
    fixture.service.reset();
    fixture.loop->notifications().post(platform::AppNotification::didBecomeActive);
    fixture.loop->runUntilIdle();
    EXPECT_EQ(fixture.client->fetchCount(), 3) << "a service that is gone no longer fetches";
}

TEST(RemoteSettings, MultipliedKeysStopAtTheLargestCount) {
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    RemoteSettings settings;
    EXPECT_EQ(settings.multipliedKeys(2), 10);
    settings.keysVideoMultiplier = largest / 2;
    // Half the largest count doubled still fits, so 3 is the smallest factor that overflows here,
    // and the product stops at the largest count instead of wrapping.
    EXPECT_EQ(settings.multipliedKeys(3), largest);
}
