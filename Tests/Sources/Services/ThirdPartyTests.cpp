/*
 * Drives the start-up object for the outside services against a world of fakes, and checks what
 * reaches the SDKs, the advertising layer and analytics. The fixture stores a consent status,
 * builds the world over that storage and gives the start-up object access to its services; the
 * tests then follow the consent or start, change the status and read the recorders. The order of
 * calls matters: following the consent before start moves analytics, while the attribution SDK and
 * the advertising layer wait for start.
 */
#include "Platform/Sdk/RecordingAttributionSdk.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Sources/Services/Settings/CloudRemoteSettingsService.hpp"
#include "Tests/Support/Services/FakeAppPlatform.hpp"
#include "Tests/Support/Services/RecordingAds.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace pellwyn;
using Call = sdk::RecordingAttributionSdk::Call;

namespace {

// A world over fakes, and a start-up object over its services with a recording advertising layer.
struct Fixture {
    explicit Fixture(ConsentStatus stored = ConsentStatus::disagreed) {
        AppSettings settings;
        settings.consentStatus = stored;
        // The settings go into storage before the world is made over it, so the services meet the
        // status as one left by an earlier launch.
        fake.storage->setValueForKey(platform::Value(toJSONData(settings)),
                                     AppSettingsService::defaultDomain);
        world = std::make_unique<AppWorld>(fake.pieces());
        thirdParty = std::make_shared<ThirdParty>(
            ThirdParty::Sdks{fake.analyticsSdk, fake.attributionSdk,
                             pellwyn::testing::FakeAppPlatform::attributionApiKey},
            [this] {
                // Built when the start-up object asks for it, not when the fixture is made. The
                // closure reads the members through `this`, so the fixture must stay where it was
                // constructed.
                return ThirdParty::Services{world->settings.app, world->settings.remote, world->analytics,
                                            ads};
            });
    }

    void setConsent(ConsentStatus status) { world->consent->setStatus(status); }
    std::vector<Call> calls() const { return fake.attributionSdk->calls(); }

    // Declared first and so destroyed last: the world and the start-up object, made from its
    // parts, go before it.
    pellwyn::testing::FakeAppPlatform fake;
    std::shared_ptr<pellwyn::testing::RecordingAds> ads = std::make_shared<pellwyn::testing::RecordingAds>();
    std::unique_ptr<AppWorld> world;
    std::shared_ptr<ThirdParty> thirdParty;
};

} // namespace

TEST(ThirdParty, StartSetsTheOutsideServicesUpAndFetchesTheRemoteSettings) {
    Fixture f;
    f.thirdParty->start();
    EXPECT_EQ(f.fake.analyticsSdk->configureCount, 1);
    EXPECT_TRUE(f.fake.attributionSdk->usesApiKey(pellwyn::testing::FakeAppPlatform::attributionApiKey));
    EXPECT_EQ(f.fake.remoteConfig->fetchCount(), 1);
    // The fetch of start is counted by now, so whatever the notification sets off can't blur that
    // count. The loop then runs its queued work before the value is read.
    f.fake.remoteConfig->serverValues = {{"keys_per_video", "9"}};
    f.fake.loop->notifications().post(platform::AppNotification::didBecomeActive);
    f.fake.loop->runUntilIdle();
    EXPECT_EQ(f.world->settings.remote->settings().keysPerVideo, 9);
}

TEST(ThirdParty, FirstLaunchLeavesAnalyticsOffAndTheAdvertisingLayerEnabledButNotStarted) {
    Fixture f;
    f.thirdParty->start();
    EXPECT_FALSE(f.world->analytics->isEnabled());
    EXPECT_FALSE(f.thirdParty->isEnabled());
    // Without agreement the SDK is still configured, then opted out, and no connect follows.
    EXPECT_EQ(f.calls(), (std::vector<Call>{Call::configure, Call::optOut}));
    EXPECT_TRUE(f.ads->isEnabled());
    EXPECT_EQ(f.ads->starts, 0);
    EXPECT_FALSE(f.thirdParty->isStarted());
}

TEST(ThirdParty, AStoredAgreementStartsEverythingDuringStart) {
    Fixture f(ConsentStatus::agreed);
    f.thirdParty->start();
    EXPECT_TRUE(f.world->analytics->isEnabled());
    EXPECT_EQ(f.calls(), (std::vector<Call>{Call::configure, Call::optIn, Call::connect}));
    EXPECT_TRUE(f.fake.attributionSdk->isConnected());
    EXPECT_TRUE(f.ads->isEnabled());
    EXPECT_EQ(f.ads->starts, 1);
    EXPECT_TRUE(f.thirdParty->isStarted());
}

// Followed before the outside services start, the consent moves analytics alone; start then brings the
// SDKs and the advertising layer in line with the status followed, the one at launch or a later one.
TEST(ThirdParty, FollowingTheConsentBeforeStartSwitchesOnlyAnalytics) {
    const struct {
        const char* name;
        ConsentStatus stored;
        // A status set between following the consent and start; empty leaves the stored one in
        // force.
        std::optional<ConsentStatus> beforeStart;
        bool analytics;
        std::vector<Call> calls;
    } cases[] = {
        {"stored agreement",
         ConsentStatus::agreed,
         std::nullopt,
         true,
         {Call::configure, Call::optIn, Call::connect}},
        {"first launch", ConsentStatus::disagreed, std::nullopt, false, {Call::configure, Call::optOut}},
        {"agreed before start",
         ConsentStatus::disagreed,
         ConsentStatus::agreed,
         true,
         {Call::configure, Call::optIn, Call::connect}},
        {"withdrawn before start",
         ConsentStatus::agreed,
         ConsentStatus::disagreed,
         false,
         {Call::configure, Call::optOut}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.stored);
        f.thirdParty->followConsent();
        if (c.beforeStart) {
            f.setConsent(*c.beforeStart);
        }
        // Analytics has its final state already, while the other recorders are still empty:
        // following alone must neither configure an SDK nor fetch.
        EXPECT_EQ(f.world->analytics->isEnabled(), c.analytics);
        EXPECT_TRUE(f.calls().empty());
        EXPECT_TRUE(f.ads->switches.empty());
        EXPECT_EQ(f.fake.analyticsSdk->configureCount, 0);
        EXPECT_EQ(f.fake.remoteConfig->fetchCount(), 0);

        f.thirdParty->start();
        EXPECT_EQ(f.world->analytics->isEnabled(), c.analytics);
        EXPECT_EQ(f.calls(), c.calls);
        EXPECT_EQ(f.ads->switches, std::vector<bool>{true});
        // The layer is enabled whatever the status but starts only on agreement, which in these
        // cases coincides with analytics being on.
        EXPECT_EQ(f.ads->starts, c.analytics ? 1 : 0);
        EXPECT_EQ(f.fake.remoteConfig->fetchCount(), 1);
    }
}

TEST(ThirdParty, AgreeingAgainAfterAWithdrawalConnectsAndStartsNothingTwice) {
    Fixture f;
    f.thirdParty->start();
    std::vector<bool> analyticsStates;
    for (const auto status : {ConsentStatus::agreed, ConsentStatus::disagreed, ConsentStatus::agreed}) {
        f.setConsent(status);
        analyticsStates.push_back(f.world->analytics->isEnabled());
    }
    EXPECT_EQ(analyticsStates, (std::vector<bool>{true, false, true}));
    // Start leaves configure and optOut; the first agreement adds optIn and connect, the
    // withdrawal adds optOut, and the second agreement adds optIn alone. That makes six calls with
    // a single connect.
    EXPECT_EQ(f.calls(), (std::vector<Call>{Call::configure, Call::optOut, Call::optIn, Call::connect,
                                            Call::optOut, Call::optIn}));
    EXPECT_EQ(f.ads->starts, 1);
    // Four switches: one from start and one from each of the three changes. The parentheses pick
    // the count constructor, where braces would list elements.
    EXPECT_EQ(f.ads->switches, (std::vector<bool>(4, true))) << "every status read enables the layer";
}

TEST(ThirdParty, ChangesThatKeepTheStatusAreNotConsentChanges) {
    Fixture f(ConsentStatus::agreed);
    f.thirdParty->start();
    // Taken after start, so the comparison sees only calls caused by the updates below.
    const auto before = f.calls();
    f.world->settings.app->update([](AppSettings& settings) { settings.keys += 3; });
    f.world->settings.app->update([](AppSettings& settings) { settings.sounds.clear(); });
    // Setting the status already held must count as no change too, just like edits of other
    // fields.
    f.setConsent(ConsentStatus::agreed);
    EXPECT_EQ(f.calls(), before);
    EXPECT_EQ(f.ads->switches.size(), 1u);
}

TEST(ThirdParty, ThePermissionEventArrivesOnceEvenThoughTheScreenAsksBeforeAnalyticsIsEnabled) {
    Fixture f(ConsentStatus::agreed);
    // The root screen watches the consent first and asks for permission as soon as it reads agreement,
    // before the outside services have started and enabled analytics.
    auto& world = *f.world;
    int asked = 0;
    // Subscribed before start to keep the order under test: the relay hands over the current
    // settings, so the first request is made while analytics is still off.
    auto screen = world.settings.app->settingsRelay.subscribe([&](const AppSettings& settings) {
        if (settings.consentStatus != ConsentStatus::agreed) {
            return;
        }
        ++asked;
        world.notifications.authorizeBlock(
            {sdk::AuthorizationOptions::alert | sdk::AuthorizationOptions::badge |
             sdk::AuthorizationOptions::sound},
            [&world](bool granted) { Notifications::handleAuthorization(*world.analytics, granted); });
    });
    f.thirdParty->start();
    f.fake.loop->runUntilIdle();
    // The status is still agreed, so this unrelated change makes the screen ask again: `asked`
    // goes from 1 to 2 while the event must stay at one.
    world.settings.app->update([](AppSettings& settings) { settings.keys += 1; });
    f.fake.loop->runUntilIdle();
    screen.dispose();

    EXPECT_EQ(asked, 2);
    std::vector<std::string> names;
    for (const auto& event : f.fake.analyticsSdk->events) {
        names.push_back(event.name);
    }
    EXPECT_EQ(names, std::vector<std::string>{"Notifications_Access"});
    EXPECT_EQ(f.fake.analyticsSdk->events[0].parameters.at("Action"), "Allowed");
}
