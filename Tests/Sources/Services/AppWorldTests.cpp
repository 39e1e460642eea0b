/*
 * Checks what a world does when it is built, what it does when it is started, and what it hands
 * out. Each test puts its answers into a fake platform, builds a world from the pieces of that
 * fake and then reads the same fake to see which services were touched. Building reads stored
 * state and watches reachability, while reminders, sounds and the error tracker wait for start.
 * Work queued on the loop shows only after runUntilIdle, so the order of posting, running and
 * checking matters. The last two tests cover the global world and the machine's own platform.
 */
#include "Platform/Core/Diagnostics.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Sources/Services/Sound/SystemSoundService.hpp"
#include "Tests/Support/Services/FakeAppPlatform.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/LinkSettings.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace pellwyn;
using pellwyn::testing::FakeAppPlatform;

namespace {

platform::Bytes bytes(const std::string& text) {
    return platform::Bytes(text.begin(), text.end());
}

} // namespace

TEST(AppWorld, BuildingReadsTheStoresAndStartsOnlyTheReachabilityMonitor) {
    FakeAppPlatform fake;
    // Both stores are filled before the world is built, because building is what reads them. The
    // JSON number 4 under "keys" must come back as the third field of the settings below.
    fake.storage->setValueForKey(
        platform::Value(bytes(R"({"consentStatus":"agreed","sounds":["fx"],"keys":4})")),
        AppSettingsService::defaultDomain);
    fake.storage->setValueForKey(platform::Value(bytes(R"({"1":"solved","2":"skipped"})")),
                                 LevelsService::defaultDomain);
    const AppWorld world(fake.pieces());

    EXPECT_EQ(world.settings.app->settings(), (AppSettings{ConsentStatus::agreed, {SoundType::fx}, 4}));
    EXPECT_EQ(world.levels->levelsStateRelay.value(),
              (LevelsService::States{{1, Level::State::solved}, {2, Level::State::skipped}}));
    EXPECT_EQ(world.settings.remote->settings(), RemoteSettings{});
    EXPECT_TRUE(fake.reachabilityMonitor->isNotifying());
    EXPECT_EQ(world.date(), fake.now);

    // In a started world this notification schedules the reminders, so posting it here shows that
    // nobody listens yet. The loop is drained first, so an empty list cannot be mere queued work.
    fake.loop->notifications().post(platform::AppNotification::didEnterBackground);
    fake.loop->runUntilIdle();
    EXPECT_TRUE(fake.notificationCenter->pending().empty())
        << "the reminders start with the world, not before";
    EXPECT_EQ(fake.remoteConfig->fetchCount(), 0);
    EXPECT_EQ(fake.analyticsSdk->configureCount, 0);
    EXPECT_TRUE(fake.attributionSdk->calls().empty());
    EXPECT_FALSE(world.analytics->isEnabled());
    EXPECT_FALSE(fake.audioEngine->isOpen()) << "the sound service starts with the world";
    ASSERT_TRUE(world.ads);
    EXPECT_FALSE(world.ads->isEnabled()) << "switched on by consent only";
    EXPECT_FALSE(fake.adNetwork->isInitialized(sdk::AdNetworkAdType::rewardedVideo))
        << "started by consent only";
}

TEST(AppWorld, StartMakesAnalyticsTheErrorTrackerThenStartsSoundsAndReminders) {
    FakeAppPlatform fake;
    // Installed before the world is built, so it catches the assertion raised during building.
    // From start on, reports go to the world's analytics instead.
    pellwyn::testing::ScopedErrorTracker previous;
    fake.routes->answer = std::nullopt; // the monitor cannot start: a soft assertion during building
    AppWorld world(fake.pieces());
    EXPECT_EQ(previous.domains(), std::vector<std::string>{"[Assertion]: Error Caught"});

    world.start();
    EXPECT_EQ(errorTracker(), world.analytics);
    EXPECT_FALSE(fake.audioEngine->isOpen()) << "the sound device waits for the loop's next turn";
    fake.loop->notifications().post(platform::AppNotification::didEnterBackground);
    // One run of the loop settles both the opening of the sound device and the scheduling of the
    // reminders, one for each day of the week.
    fake.loop->runUntilIdle();
    EXPECT_TRUE(fake.audioEngine->isOpen());
    EXPECT_EQ(fake.notificationCenter->pending().size(), 7u);

    // A freshly built world has analytics switched off, so the test enables it before raising the
    // assertion that must arrive at the SDK.
    world.analytics->setEnabled(true);
    softAssertionFailure("after start");
    ASSERT_EQ(fake.analyticsSdk->errors.size(), 1u);
    // The domain carries the message with each word capitalised: "after start" becomes "After
    // Start".
    EXPECT_EQ(fake.analyticsSdk->errors[0].domain, "[Assertion]: After Start");
}

TEST(AppWorld, TheSoundServiceFollowsTheWorldsAppSettings) {
    FakeAppPlatform fake;
    AppWorld world(fake.pieces());
    world.start();
    world.sounds->play(Sound::haptic(HapticEvent::selection()));
    // The count is taken after one audible play, so the second play can be judged by whether it
    // adds records.
    const auto before = fake.hapticDevice->records().size();
    // The settings change while the service is running, and nothing restarts it. The next play
    // must already respect the removed type.
    world.settings.app->update([](AppSettings& settings) { settings.sounds.erase(SoundType::vibration); });
    world.sounds->play(Sound::haptic(HapticEvent::selection()));
    EXPECT_EQ(fake.hapticDevice->records().size(), before);
    // Without this bound the equality above would also hold for a service that never played at
    // all.
    EXPECT_GT(before, 2u) << "the first one played";
}

TEST(AppWorld, TheRunningApplicationAndTheStoreReviewAreReachedThroughTheWorld) {
    FakeAppPlatform fake;
    const AppWorld world(fake.pieces());
    ASSERT_EQ(world.application(), fake.application);
    const auto& links = LinkSettings::configured();
    const auto review = links.appStoreReviewLink();
    ASSERT_TRUE(review);
    // The store's review link opens as the store's web page of this program.
    EXPECT_TRUE(world.application()->open(review->absoluteString()));
    // The expected address keeps only the path of the review link. The scheme, the host and the id
    // parameter are put together here from the link settings.
    EXPECT_EQ(fake.urlOpener->opened, std::vector<std::string>{"https://" + links.appStoreHost +
                                                               review->path() + "?id=" + links.appStoreId});
    world.storeReview()->requestReview();
    EXPECT_EQ(fake.storeReview->requestCount(), 1);

    // Built without them, the world still hands out an application and a store review, which open and
    // show nothing.
    platform::ScopedDiagnosticsSink quiet([](const platform::Report&) {});
    // A second set of pieces is taken and two of them are cleared. The first world keeps its own.
    auto pieces = fake.pieces();
    pieces.application = nullptr;
    pieces.storeReview = nullptr;
    const AppWorld bare(std::move(pieces));
    ASSERT_TRUE(bare.application());
    ASSERT_TRUE(bare.storeReview());
    EXPECT_FALSE(bare.application()->open(review->absoluteString()));
    bare.storeReview()->requestReview();
    // The request is still counted by the substitute, so callers need no null check before asking
    // for a review.
    EXPECT_EQ(bare.storeReview()->requestCount(), 1);
}

TEST(AppWorld, TheGlobalWorldIsBuiltOnceOnItsFirstRead) {
    // The fake is static and never deleted, because the global world outlives this test and keeps
    // using its pieces. Being static also lets the factory below reach it without a capture.
    static FakeAppPlatform* fake = new FakeAppPlatform();
    static std::atomic<int> built{0};
    // The factory has to be set before anything in the process reads the global world. A later
    // call is refused, as the end of this test shows.
    ASSERT_TRUE(AppWorld::setPlatformFactory([] {
        ++built;
        return fake->pieces();
    }));

    // The vector has its full size before the threads start and each thread writes only its own
    // element, so the writes need no lock.
    std::vector<AppWorld*> seen(4, nullptr);
    std::vector<std::thread> readers;
    for (std::size_t index = 0; index < seen.size(); ++index) {
        // Four threads compete for the first read. The index is captured by value because the loop
        // goes on changing it while the threads run.
        readers.emplace_back([&seen, index] { seen[index] = &world(); });
    }
    for (auto& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(built.load(), 1);
    for (auto* read : seen) {
        EXPECT_EQ(read, &world());
    }
    EXPECT_EQ(world().appPlatform().storage, fake->storage);
    EXPECT_FALSE(AppWorld::setPlatformFactory({})) << "too late once the world exists";
}

TEST(AppWorld, TheMachinesOwnPlatformBuildsAWorkingWorld) {
    auto loop = platform::RunLoop::makeManual();
    // The manual loop takes the role of the main loop for this scope, and the scope is opened
    // before the world is built.
    platform::RunLoop::MainScope scope(loop);
    pellwyn::testing::ScopedErrorTracker previous;
    AppWorld world(AppPlatform::system());
    world.start();
    world.sounds->play(Sound::file(SoundFile::named(platform::Bundle::main(), "click", SoundType::fx)));
    // The cast reaches the list of players, which the world's own sound interface is not used for
    // here. One file played means one player.
    EXPECT_EQ(std::dynamic_pointer_cast<SystemSoundService>(world.sounds)->players().size(), 1u);
    world.thirdParty->start();
    loop->runUntilIdle();
    EXPECT_TRUE(previous.reports().empty());
    // The store's review link can open on this machine, as the store's web page.
    ASSERT_TRUE(world.application());
    EXPECT_TRUE(
        world.application()->canOpen(LinkSettings::configured().appStoreReviewLink()->absoluteString()));
}
