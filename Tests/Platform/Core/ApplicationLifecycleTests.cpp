/*
 * Drives an ApplicationLifecycle through launch, background, foreground and termination and checks
 * which notifications it posts. A Recorder listens on a notification center and keeps the names in
 * the order they arrive, and the lifecycle under test is given that same center. Emptying the
 * record between steps makes an expectation cover just the calls since the previous one.
 */
#include "Platform/Core/ApplicationLifecycle.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

struct Recorder {
    std::shared_ptr<NotificationCenter> center = NotificationCenter::make();
    std::vector<std::string> posted;
    // Holding the tokens keeps the observers registered. They are declared after the list the
    // callbacks write to, so they are destroyed before it.
    std::vector<ObserverToken> tokens;

    Recorder() {
        for (const char* name : {AppNotification::didBecomeActive, AppNotification::willResignActive,
                                 AppNotification::didEnterBackground, AppNotification::willEnterForeground,
                                 AppNotification::willTerminate}) {
            tokens.push_back(
                center->observe(name, [this](const Notification& n) { posted.push_back(n.name); }));
        }
    }
    // Hands over the names so far and leaves the list empty for the next step.
    std::vector<std::string> take() { return std::exchange(posted, {}); }
};

using Names = std::vector<std::string>;

} // namespace

TEST(ApplicationLifecycle, PostsEachTransitionInThePlatformsOrderAndOnlyFromItsPhase) {
    Recorder recorder;
    ApplicationLifecycle lifecycle(recorder.center);

    lifecycle.enterForeground();
    lifecycle.enterBackground();
    EXPECT_EQ(recorder.take(), Names{}) << "nothing happens before the launch";

    lifecycle.didFinishLaunching();
    // The repeated call must add nothing, so one didBecomeActive is expected from the pair.
    lifecycle.didFinishLaunching();
    EXPECT_EQ(recorder.take(), Names{AppNotification::didBecomeActive});

    lifecycle.enterBackground();
    lifecycle.enterBackground();
    EXPECT_EQ(recorder.take(),
              (Names{AppNotification::willResignActive, AppNotification::didEnterBackground}));
    EXPECT_EQ(lifecycle.phase(), ApplicationLifecycle::Phase::background);

    lifecycle.enterForeground();
    lifecycle.enterForeground();
    EXPECT_EQ(recorder.take(),
              (Names{AppNotification::willEnterForeground, AppNotification::didBecomeActive}));

    // Terminating from the foreground first resigns and enters the background, which gives three
    // names; the calls after it add none.
    lifecycle.terminate();
    lifecycle.terminate();
    lifecycle.enterForeground();
    EXPECT_EQ(recorder.take(), (Names{AppNotification::willResignActive, AppNotification::didEnterBackground,
                                      AppNotification::willTerminate}));
}

TEST(ApplicationLifecycle, TerminatingFromTheBackgroundOnlySaysSo) {
    Recorder recorder;
    ApplicationLifecycle lifecycle(recorder.center);
    lifecycle.didFinishLaunching();
    lifecycle.enterBackground();
    // Discards the names from the launch and the move to the background, so that what follows
    // comes from terminate alone.
    recorder.take();
    lifecycle.terminate();
    EXPECT_EQ(recorder.take(), Names{AppNotification::willTerminate});
    EXPECT_EQ(lifecycle.phase(), ApplicationLifecycle::Phase::terminated);
}
