/*
 * Checks the order in which AppDelegate starts the game and what reaches the outside services.
 * LaunchStage builds the delegate over fakes, and its hooks append to one log as the world is
 * built, the root scene is made and the two SDK probes are called, so comparing the log with a
 * list checks both the order and the state found at each step. Launching returns before the
 * outside services start; they wait for the run loop, so tests run the loop before they look at
 * events. Some tests launch the fake application directly, others go through HeadlessApplication
 * with arguments.
 */
#include "Platform/Sdk/AnalyticsSdk.hpp"
#include "Platform/Sdk/SocialSdk.hpp"
#include "Platform/UI/ApplicationMain.hpp"
#include "Sources/App/AppDelegate.hpp"
#include "Sources/App/AppStartResolver.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Sources/Services/Sound/SystemSoundService.hpp"
#include "Sources/Services/Tweaks.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Services/FakeAppPlatform.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/ErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using Log = std::vector<std::string>;

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

// The analytics SDK, telling when the outside services configure it.
class ProbeAnalyticsSdk final : public sdk::AnalyticsSdk {
public:
    void configure() override {
        // A hook may be unset, and calling an empty std::function throws.
        if (onConfigure) {
            onConfigure();
        }
    }
    void setCollectionEnabled(bool) override {}
    bool isCollectionEnabled() const override { return true; }
    void logEvent(const std::string&, const sdk::AnalyticsParameters&) override {}
    void recordError(const std::string&, std::int64_t, const sdk::AnalyticsParameters&) override {}
    std::function<void()> onConfigure;
};

// The social SDK, telling when it hears of the launch; app events go to the recording one.
class ProbeSocialSdk final : public sdk::SocialSdk {
public:
    explicit ProbeSocialSdk(std::shared_ptr<sdk::SocialSdk> events) : events_(std::move(events)) {}
    void applicationDidFinishLaunching(const sdk::LaunchOptions& options) override {
        if (onLaunch) {
            onLaunch(options);
        }
    }
    // Forwarded to the fake's SDK, whose event list is what LaunchStage::count() reads.
    void logAppEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override {
        events_->logAppEvent(name, parameters);
    }
    std::function<void(const sdk::LaunchOptions&)> onLaunch;

private:
    std::shared_ptr<sdk::SocialSdk> events_;
};

// The game's delegate over a world of fakes that is built when the delegate first reaches for it; each
// step of the start-up writes what it finds into the log.
struct LaunchStage {
    explicit LaunchStage(bool testRun = false) {
        // The world is handed over as a function, so a test can still change the fakes after the
        // stage is made and before the first call; the stored agreement test swaps the storage
        // this way. The lambdas capture this, so the stage must not move.
        delegate = std::make_shared<AppDelegate>(AppDelegate::Dependencies{
            .world = [this]() -> AppWorld& { return theWorld(); },
            .isTesting = testRun,
            .tweaks = [] { return Tweaks::makeStore(false, {}); },
            .makeAppScene =
                [this](AppWorld& world) {
                    // The world counts as started once the global error tracker is its own
                    // analytics, which is the sign the test run checks for too.
                    log.push_back("root scene made: world started " +
                                  yesNo(errorTracker() == world.analytics) + ", window made " +
                                  yesNo(delegate->window() != nullptr) + ", outside services started " +
                                  yesNo(configured));
                    return std::make_shared<AppScene>(AppScene::Services::from(world));
                },
        });
        fake.application->setDelegate(delegate);
        analytics->onConfigure = [this] {
            configured = true;
            // The window checks are guarded against null, so a start that comes too early is
            // logged as "no" rather than crashing.
            const auto window = delegate->window();
            log.push_back("outside services start: window shown " + yesNo(window && !window->isHidden()) +
                          ", key " + yesNo(window && fake.application->keyWindow() == window) +
                          ", root loaded " +
                          yesNo(window && window->rootViewController() &&
                                window->rootViewController()->isViewLoaded()) +
                          ", videos from the root " +
                          yesNo(world && world->ads->sourceViewController() == delegate->appScene()) +
                          ", music " + yesNo(musicStarted()));
        };
        social->onLaunch = [this](const sdk::LaunchOptions& options) {
            std::string text;
            for (const auto& [key, value] : options) {
                text += " " + key + "=" + value;
            }
            // With no options the entry ends in " -"; with one it reads, for example, "social SDK
            // launched: notification=promotion".
            log.push_back("social SDK launched:" + (text.empty() ? std::string(" -") : text));
        };
    }

    ~LaunchStage() {
        // Transitions and timers under way end before the loop goes: they hold the screens, which hold it.
        fake.loop->advance(5.0);
        // A test run has no window, so there is no root to take away.
        if (auto window = delegate->window()) {
            window->setRootViewController(nullptr);
        }
        // Work that removing the root puts on the loop gets its turn while the fakes are still
        // alive.
        fake.loop->advance(5.0);
    }

    AppWorld& theWorld() {
        // Builds on the first call and returns the same world after that, so "world built" stands
        // once in the log however many steps ask. The probes have to be in the pieces before the
        // world is made from them.
        if (!world) {
            log.push_back("world built");
            auto pieces = fake.pieces();
            pieces.analyticsSdk = analytics;
            pieces.socialSdk = social;
            world = std::make_unique<AppWorld>(pieces);
        }
        return *world;
    }

    bool musicStarted() const {
        // Null when the world is not built yet or holds another sound service; both count as no
        // music.
        const auto sounds = world ? std::dynamic_pointer_cast<SystemSoundService>(world->sounds) : nullptr;
        return sounds && !sounds->players().empty();
    }

    ui::ApplicationMainParts parts() {
        // Hands out the stage's own application and delegate, ignoring the loop it is offered, so
        // a launch through HeadlessApplication still writes to this log.
        return {
            .makeApplication = [this](const std::shared_ptr<platform::RunLoop>&) { return fake.application; },
            .makeDelegate = [this] { return delegate; }};
    }

    // How many events of that name reached the back ends.
    std::size_t count(const std::string& name) const {
        std::size_t count = 0;
        for (const auto& event : fake.socialSdk->events()) {
            count += event.name == name;
        }
        return count;
    }

    testing::ScopedErrorTracker errors;
    testing::FakeAppPlatform fake;
    // Order matters here: the scope and the social probe are built from fake and must follow it.
    // Members are destroyed in reverse, so the stage lets go of the delegate before the world, and
    // of the world before the probes and the fakes.
    platform::RunLoop::MainScope scope{fake.loop};
    std::shared_ptr<ProbeAnalyticsSdk> analytics = std::make_shared<ProbeAnalyticsSdk>();
    std::shared_ptr<ProbeSocialSdk> social = std::make_shared<ProbeSocialSdk>(fake.socialSdk);
    std::unique_ptr<AppWorld> world;
    std::shared_ptr<AppDelegate> delegate;
    bool configured = false;
    Log log;
};

// The first frame is drawn when launching returns, before the loop's next turn: the music, the sound
// device and the outside services wait for that turn, in that order.
TEST(AppDelegate, StartsTheWorldThenTheWindowThenTheOutsideServices) {
    LaunchStage stage;
    EXPECT_TRUE(stage.fake.application->launch());
    // Written by the test between launch() and the loop's turn, so the entries after it are shown
    // to come later.
    stage.log.push_back("launched: sound device open " + yesNo(stage.fake.audioEngine->isOpen()) +
                        ", music " + yesNo(stage.musicStarted()));
    stage.fake.loop->runOnce();
    EXPECT_EQ(stage.log,
              (Log{
                  "world built",
                  "root scene made: world started yes, window made yes, outside services started no",
                  "launched: sound device open no, music no",
                  "outside services start: window shown yes, key yes, root loaded yes, videos from the "
                  "root yes, music yes",
                  "social SDK launched: -",
              }));
    EXPECT_TRUE(stage.fake.audioEngine->isOpen());
    EXPECT_EQ(stage.delegate->window()->rootViewController(), stage.delegate->appScene());
    EXPECT_NE(stage.delegate->tweakWindow(), nullptr);
    EXPECT_EQ(stage.fake.notificationCenter->delegate(), stage.delegate->appScene()->startResolver())
        << "notification taps reach the resolver the root scene keeps";
}

TEST(AppDelegate, ATestRunLaunchesNothingButActivationStillClearsTheBadge) {
    LaunchStage stage(true);
    // Starts from 4 so that the 0 at the end shows activation cleared it.
    stage.fake.application->setIconBadgeNumber(4);
    EXPECT_FALSE(stage.fake.application->launch());
    EXPECT_EQ(stage.delegate->window(), nullptr);
    EXPECT_EQ(stage.fake.notificationCenter->delegate(), nullptr);
    EXPECT_EQ(stage.log, Log{"world built"}) << "activation reaches the world, which is not started";
    EXPECT_NE(errorTracker(), stage.world->analytics);
    EXPECT_EQ(stage.fake.application->iconBadgeNumber(), 0);
}

TEST(AppDelegate, EveryActivationClearsTheIconBadge) {
    LaunchStage stage;
    stage.fake.application->launch();
    // Two rounds show that clearing is not limited to the first activation; losing focus leaves
    // the number alone, and regaining it sets 0.
    for (const int badge : {1, 7}) {
        stage.fake.application->setIconBadgeNumber(badge);
        stage.fake.application->windowDidLoseFocus();
        EXPECT_EQ(stage.fake.application->iconBadgeNumber(), badge);
        stage.fake.application->windowDidGainFocus();
        EXPECT_EQ(stage.fake.application->iconBadgeNumber(), 0);
    }
}

// Launched from a notification: the social SDK sees the launch options, and the tap arrives after launch;
// a weekly reminder is logged as one "Deep Link" once consent is agreed, any other tap never.
TEST(AppDelegate, ALaunchFromANotificationLogsOneDeepLinkOnlyWithConsent) {
    const struct {
        const char* name;
        ConsentStatus stored;
        bool weekly;
        std::size_t deepLinks;
    } cases[] = {
        {"weekly, agreed", ConsentStatus::agreed, true, 1},
        {"weekly, disagreed", ConsentStatus::disagreed, true, 0},
        {"other kind, agreed", ConsentStatus::agreed, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchStage stage;
        platform::testing::CapturedReports reports;
        // The world is built ahead of the launch so that the consent is stored and the reminder
        // pending before the delegate starts it.
        auto& world = stage.theWorld();
        world.consent->setStatus(c.stored);
        auto requests = world.locals->dailyLocalsBuilder().build();
        ASSERT_FALSE(requests.empty());
        auto request = requests.front();
        // Both the identifier and the category are replaced, so that neither marks the request as
        // a weekly reminder any more.
        if (!c.weekly) {
            request.identifier = "promotion";
            request.content.categoryIdentifier = "promotion";
        }
        // The request has to be pending before the launch, since an identifier that is not pending
        // is reported instead of opened.
        stage.fake.notificationCenter->add(request);
        stage.fake.loop->runUntilIdle();

        std::string error;
        auto app = ui::HeadlessApplication::launch({"--open-notification", request.identifier}, stage.parts(),
                                                   error);
        ASSERT_NE(app, nullptr) << error;
        EXPECT_EQ(stage.count("Deep Link"), 0u) << "the tap comes after launching";
        stage.fake.loop->runUntilIdle();
        EXPECT_EQ(stage.log.back(), "social SDK launched: notification=" + request.identifier);
        EXPECT_EQ(stage.count("Deep Link"), c.deepLinks);
        if (c.deepLinks) {
            // The deep link is expected to be the last event sent, with the request's identifier
            // as its only parameter.
            const auto& event = stage.fake.socialSdk->events().back();
            EXPECT_EQ(event.parameters, (std::map<std::string, std::string>{{"Source", request.identifier}}));
        }
        // The message after << is evaluated only when the check fails, that is when a report
        // exists, so front() is never called on an empty list.
        EXPECT_TRUE(reports.empty()) << "the response was completed once: " << reports.front().message;
    }
}

// The player agreed, and the program ended before the permission answer came: the next launch asks again and
// the answer, which comes before the outside services start, is logged once; the launch after it logs none.
TEST(AppDelegate, AStoredAgreementLogsThePermissionAnswerOnceEvenBeforeTheOutsideServicesStart) {
    // Both stages share one storage, as two launches on one device do, so the second finds what
    // the first stored about the logged answer.
    const auto storage = std::make_shared<InMemoryStorage>();
    AppSettings agreed;
    agreed.consentStatus = ConsentStatus::agreed;
    storage->setValueForKey(platform::Value(toJSONData(agreed)), AppSettingsService::defaultDomain);
    for (const std::size_t logged : {1u, 0u}) {
        SCOPED_TRACE(logged ? "first launch" : "second launch");
        LaunchStage stage;
        // Has to come before launch(), where theWorld() first collects the fakes' pieces.
        stage.fake.storage = storage;
        ASSERT_TRUE(stage.fake.application->launch());
        stage.fake.loop->runUntilIdle();
        EXPECT_TRUE(stage.fake.notificationCenter->isRegisteredForRemoteNotifications())
            << "this launch asked for permission";
        EXPECT_EQ(stage.count("Notifications Access"), logged);
    }
}

TEST(AppDelegate, ALaunchFromAnUnknownNotificationSaysWhichAreThere) {
    LaunchStage stage;
    platform::testing::CapturedReports reports;
    std::string error;
    auto app =
        ui::HeadlessApplication::launch({"--open-notification", "daily_local_someday"}, stage.parts(), error);
    // An unknown identifier does not stop the launch; it has become one report by the time the
    // loop is idle.
    ASSERT_NE(app, nullptr) << error;
    stage.fake.loop->runUntilIdle();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "no pending notification to open");
    EXPECT_EQ(reports[0].details, "\"daily_local_someday\" is not pending; pending: none");
    EXPECT_EQ(stage.count("Deep Link"), 0u);
}

TEST(AppDelegate, LaunchOptionsReachTheSocialSdkAsTexts) {
    const ui::LaunchOptions options = platform::Value::Dictionary{
        {"notification", platform::Value("daily_local_sunday_20:30")},
        {"count", platform::Value(3)},
        {"flag", platform::Value(true)},
        {"list", platform::Value(platform::Value::Array{})},
    };
    // The number 3 becomes "3" and true becomes "true", while the list is left out; without
    // options the result is empty.
    EXPECT_EQ(
        AppDelegate::socialLaunchOptions(options),
        (sdk::LaunchOptions{{"notification", "daily_local_sunday_20:30"}, {"count", "3"}, {"flag", "true"}}));
    EXPECT_TRUE(AppDelegate::socialLaunchOptions(std::nullopt).empty());
}

} // namespace
} // namespace pellwyn
