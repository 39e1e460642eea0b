/*
 * Tests the application object without a real desktop: window events go in, and delegate calls,
 * notifications and a state come out. Fixture joins a recording delegate, a recording link opener
 * and notification observers to a manual run loop, so a test calls the application and then
 * compares logs. Work that the application puts off happens only when the test runs that loop.
 * Other tests cover the badge number and its storage, which links open, the key window, and
 * launches that come from a notification.
 */
#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Core/UserDefaults.hpp"
#include "Platform/UI/Application.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

using Log = std::vector<std::string>;

// Writes down the calls in the order they arrive; the names match those the fixture's observers
// record, so both logs can be compared directly.
class RecordingDelegate : public ApplicationDelegate {
public:
    Log log;
    // What launch should return; a refusal does not stop the program.
    bool answer = true;
    LaunchOptions options;

    bool applicationDidFinishLaunching(Application& application, const LaunchOptions& given) override {
        // While this handler runs the application is launched but not yet active; becoming active
        // is a separate step after it.
        EXPECT_EQ(application.state(), Application::State::inactive);
        options = given;
        log.push_back("didFinishLaunching");
        return answer;
    }
    void applicationDidBecomeActive(Application&) override { log.push_back("didBecomeActive"); }
    void applicationWillResignActive(Application&) override { log.push_back("willResignActive"); }
    void applicationDidEnterBackground(Application&) override { log.push_back("didEnterBackground"); }
    void applicationWillEnterForeground(Application&) override { log.push_back("willEnterForeground"); }
    void applicationWillTerminate(Application&) override { log.push_back("willTerminate"); }
};

struct Fixture {
    // The loop and the opener come before the application because its initialiser uses them.
    std::shared_ptr<platform::RunLoop> loop = platform::RunLoop::makeManual();
    std::shared_ptr<platform::RecordingUrlOpener> opener = std::make_shared<platform::RecordingUrlOpener>();
    std::shared_ptr<Application> application = std::make_shared<Application>(opener, "store.example", loop);
    // The application holds its delegate weakly, so this is the reference that keeps it alive.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    Log posted;
    std::vector<platform::ObserverToken> tokens;
    platform::testing::CapturedReports reports;

    Fixture() {
        application->setDelegate(delegate);
        // Each notification under the name of the delegate's handler it follows.
        const std::map<std::string, std::string> names = {
            {platform::AppNotification::didBecomeActive, "didBecomeActive"},
            {platform::AppNotification::willResignActive, "willResignActive"},
            {platform::AppNotification::didEnterBackground, "didEnterBackground"},
            {platform::AppNotification::willEnterForeground, "willEnterForeground"},
            {platform::AppNotification::willTerminate, "willTerminate"},
        };
        for (const auto& [notification, handler] : names) {
            // The name is copied into the observer, since the map it comes from is gone once the
            // constructor returns.
            tokens.push_back(loop->notifications().observe(
                notification, [this, handler = handler](const platform::Notification&) {
                    // Posted right after the delegate heard of it.
                    if (delegate) {
                        // The delegate must have been called already, and last with the same name.
                        // The check is skipped once a test has dropped the delegate.
                        EXPECT_FALSE(delegate->log.empty());
                        EXPECT_EQ(delegate->log.back(), handler);
                    }
                    posted.push_back(handler);
                }));
        }
    }
};

TEST(ApplicationTest, WindowEventsBecomeTheApplicationsLife) {
    using Step = std::function<void(Application&)>;
    const Step launch = [](Application& a) { a.launch(); };
    const Step gain = [](Application& a) { a.windowDidGainFocus(); };
    const Step lose = [](Application& a) { a.windowDidLoseFocus(); };
    const Step minimise = [](Application& a) { a.windowDidMinimize(); };
    const Step restore = [](Application& a) { a.windowDidRestore(); };
    const Step quit = [](Application& a) { a.terminate(); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Log heard;
        // The state expected after the last step, which the log alone does not show.
        Application::State state;
    };
    using S = Application::State;
    // Going to the background passes through resigning first, and coming back passes through the
    // foreground call. If the focus was already lost, minimising adds just didEnterBackground.
    // Gaining focus while minimised does the same as restoring. Quitting sends whichever of these
    // steps are still due and then willTerminate: three calls from the front, one when minimised.
    // Repeated events add nothing, and a restore does not activate a window that merely lost
    // focus. In the last row the three steps before launch and the three after the first quit that
    // follows it are ignored.
    const std::vector<Case> cases = {
        {"launch", {launch}, {"didFinishLaunching", "didBecomeActive"}, S::active},
        {"the focus goes and comes back",
         {launch, lose, gain},
         {"didFinishLaunching", "didBecomeActive", "willResignActive", "didBecomeActive"},
         S::active},
        {"minimised and restored",
         {launch, minimise, restore},
         {"didFinishLaunching", "didBecomeActive", "willResignActive", "didEnterBackground",
          "willEnterForeground", "didBecomeActive"},
         S::active},
        {"minimised after losing the focus, back by a click",
         {launch, lose, minimise, gain},
         {"didFinishLaunching", "didBecomeActive", "willResignActive", "didEnterBackground",
          "willEnterForeground", "didBecomeActive"},
         S::active},
        {"events that change nothing",
         {launch, gain, restore, lose, lose, restore},
         {"didFinishLaunching", "didBecomeActive", "willResignActive"},
         S::inactive},
        {"closed while in front",
         {launch, quit},
         {"didFinishLaunching", "didBecomeActive", "willResignActive", "didEnterBackground", "willTerminate"},
         S::terminated},
        {"closed while minimised",
         {launch, minimise, quit},
         {"didFinishLaunching", "didBecomeActive", "willResignActive", "didEnterBackground", "willTerminate"},
         S::terminated},
        {"nothing before the launch or after the end",
         {gain, minimise, quit, launch, quit, gain, restore, quit},
         {"didFinishLaunching", "didBecomeActive", "willResignActive", "didEnterBackground", "willTerminate"},
         S::terminated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new application for each row, because a terminated one does not launch again.
        Fixture f;
        for (const auto& step : c.steps) {
            step(*f.application);
        }
        EXPECT_EQ(f.delegate->log, c.heard);
        // didFinishLaunching has no observer, so the first entry is left out. Every row's log
        // begins with it, so begin() + 1 stays within the list.
        Log notified(c.heard.begin() + 1, c.heard.end());
        EXPECT_EQ(f.posted, notified);
        EXPECT_EQ(f.application->state(), c.state);
    }
}

TEST(ApplicationTest, LaunchingAnswersWhatTheDelegateSaysAndHappensOnce) {
    Fixture f;
    f.delegate->answer = false;
    const LaunchOptions options = platform::Value::Dictionary{{"source", platform::Value("test")}};
    EXPECT_FALSE(f.application->launch(options));
    EXPECT_EQ(f.delegate->options, options);
    // The program runs on all the same.
    EXPECT_EQ(f.application->state(), Application::State::active);
    EXPECT_TRUE(f.reports.empty());
    f.delegate->answer = true;
    // The delegate would now agree, so false comes from the second launch itself being refused. It
    // is reported, and the delegate's log stays as it was.
    EXPECT_FALSE(f.application->launch());
    EXPECT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.delegate->log, (Log{"didFinishLaunching", "didBecomeActive"}));

    // Without a delegate there is nothing to refuse; the delegate is held weakly.
    Fixture bare;
    std::weak_ptr<RecordingDelegate> weak = bare.delegate;
    bare.delegate.reset();
    // The fixture held the only strong reference, so expiry here means that the application has
    // none.
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(bare.application->launch());
    EXPECT_EQ(bare.application->state(), Application::State::active);
}

TEST(ApplicationTest, TheBadgeNumberIsKeptAndEveryChangeIsTold) {
    Fixture f;
    std::vector<int> told;
    f.application->onIconBadgeNumberChanged = [&](int number) { told.push_back(number); };
    EXPECT_EQ(f.application->iconBadgeNumber(), 0);
    f.application->setIconBadgeNumber(3);
    f.application->setIconBadgeNumber(3);
    f.application->setIconBadgeNumber(-2);
    f.application->setIconBadgeNumber(0);
    // 3 is told, the second 3 changes nothing, -2 is raised to 0 and told, and the final 0 is
    // again no change.
    EXPECT_EQ(told, (std::vector<int>{3, 0}));
    f.application->setIconBadgeNumber(12);
    EXPECT_EQ(f.application->iconBadgeNumber(), 12);
}

TEST(ApplicationTest, AKeptBadgeNumberOutlivesTheRun) {
    // One store object handed to several applications plays the part of storage that outlives a
    // run.
    const auto store = std::make_shared<platform::UserDefaults>("");
    {
        Fixture first;
        first.application->setIconBadgeNumber(2);
        // Called after setting 2, so that an empty store can be seen not to overwrite the current
        // number.
        first.application->keepIconBadgeNumberIn(store);
        EXPECT_EQ(first.application->iconBadgeNumber(), 2) << "nothing stored yet: the number stays";
        // From the keep call on, changes are written to the store, so 7 is what the next run
        // finds.
        first.application->setIconBadgeNumber(7);
    }
    Fixture next;
    std::vector<int> told;
    // Set before the number is loaded, because loading 7 over the initial 0 counts as a change and
    // must be told.
    next.application->onIconBadgeNumberChanged = [&](int number) { told.push_back(number); };
    next.application->keepIconBadgeNumberIn(store);
    EXPECT_EQ(next.application->iconBadgeNumber(), 7);
    EXPECT_EQ(told, (std::vector<int>{7}));
    next.application->setIconBadgeNumber(0);
    // Zero has to be stored like any other number, or the old 7 would come back on the next run.
    EXPECT_EQ(store->intForKey(Application::iconBadgeNumberKey), 0);

    // Out of range or of another type: the nearest number a badge can show, or the current one.
    for (const auto& [stored, expected] : std::vector<std::pair<platform::Value, int>>{
             {platform::Value(std::int64_t{-4}), 0},
             {platform::Value(std::int64_t{1} << 40), std::numeric_limits<int>::max()},
             {platform::Value(std::string("three")), 0}}) {
        // Written straight into the store, past the application's own limits. -4 becomes 0, 2 to
        // the 40th exceeds an int and becomes its maximum, and text is ignored, leaving a new
        // application's 0.
        store->setValueForKey(stored, Application::iconBadgeNumberKey);
        Fixture again;
        again.application->keepIconBadgeNumberIn(store);
        EXPECT_EQ(again.application->iconBadgeNumber(), expected);
    }
}

TEST(ApplicationTest, OpensWebAndMailLinksAndStoreLinksOnTheWebStore) {
    struct Case {
        std::string link;
        // What the opener is handed; empty: the link cannot open.
        std::string opened;
    };
    const Case cases[] = {
        {"https://example.com/terms", "https://example.com/terms"},
        {"mailto:help@example.com", "mailto:help@example.com"},
        {"itms-apps://itunes.example/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=123",
         "https://store.example/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=123"},
        {"ITMS-APPS://itunes.example/app/id1#top", "https://store.example/app/id1#top"},
        // A store link without an address part names no page.
        {"itms-apps:id123", ""},
        // Other apps' links cannot open, so the callers fall back to web links.
        {"instagram://user?username=maker", ""},
        {"app-settings:", ""},
        {"not a link", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        Fixture f;
        const bool opens = !c.opened.empty();
        // Asking is silent: a refused link goes through both canOpen and open here, yet just one
        // report is expected.
        EXPECT_EQ(f.application->canOpen(c.link), opens);
        EXPECT_EQ(f.application->open(c.link), opens);
        // The opener must receive the rewritten link exactly once, or nothing at all when the link
        // is refused.
        EXPECT_EQ(f.opener->opened, opens ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
        // A refused link is told, and nothing else happens.
        EXPECT_EQ(f.reports.size(), opens ? 0u : 1u);
    }
}

TEST(ApplicationTest, TheKeyWindowIsTheLastMadeKeyWhileItLives) {
    Fixture f;
    EXPECT_EQ(f.application->keyWindow(), nullptr);
    auto first = std::make_shared<Window>(platform::DeviceProfile::phone(), f.loop);
    auto second = std::make_shared<Window>(platform::DeviceProfile::phone(), f.loop);
    f.application->setKeyWindow(first);
    EXPECT_EQ(f.application->keyWindow(), first);
    f.application->setKeyWindow(second);
    EXPECT_EQ(f.application->keyWindow(), second);
    second.reset();
    // The first window is still alive, so null also shows that the application does not fall back
    // to an earlier key window.
    EXPECT_EQ(f.application->keyWindow(), nullptr) << "the application does not keep a window alive";
}

TEST(ApplicationTest, WithoutAStoreHostStoreLinksCannotOpen) {
    auto opener = std::make_shared<platform::RecordingUrlOpener>();
    Application application(opener, "", platform::RunLoop::makeManual());
    const std::string link = "itms-apps://itunes.example/app/id1";
    // With no store host there is nothing to rewrite to, so the link comes back unchanged and
    // still cannot be opened.
    EXPECT_EQ(application.resolvedLink(link), link);
    EXPECT_FALSE(application.canOpen(link));
    EXPECT_FALSE(application.hasHandler(Application::storeLinkScheme));
    // Whether a program takes a scheme is the desktop's answer, store links asking about the web.
    opener->schemesWithoutHandler = {"https"};
    Application withStore(opener, "store.example", platform::RunLoop::makeManual());
    // Only https is listed as lacking a program, so this answer shows that the store scheme is
    // looked up as https. The mailto scheme is not listed and keeps its handler.
    EXPECT_FALSE(withStore.hasHandler(Application::storeLinkScheme));
    EXPECT_TRUE(withStore.hasHandler("mailto"));
}

// The tap of the notification a launch came from reaches its handler on a later turn, after launching.
TEST(ApplicationTest, ALaunchFromANotificationHandsItsTapOnAfterLaunching) {
    Fixture f;
    Log taps;
    // Set before launch, because a notification that finds no handler is lost with a report.
    f.application->setLaunchNotificationHandler([&](const std::string& identifier) {
        taps.push_back(identifier);
        // Checked inside the handler: by the time the tap arrives the delegate has finished
        // launching and become active.
        EXPECT_EQ(f.delegate->log, (Log{"didFinishLaunching", "didBecomeActive"}));
    });
    const auto options = Application::notificationLaunchOptions("daily_local_monday_20:30");
    EXPECT_TRUE(f.application->launch(options));
    EXPECT_EQ(f.delegate->options, options) << "the delegate sees the notification in its options";
    EXPECT_TRUE(taps.empty()) << "never inside the launch";
    // The launch only queued the tap; this turn of the loop delivers it.
    f.loop->runUntilIdle();
    EXPECT_EQ(taps, Log{"daily_local_monday_20:30"});
}

TEST(ApplicationTest, ANotificationTapNobodyCanTakeIsReported) {
    // In the second row a handler is set, so the fault lies in the payload: the key holds the
    // number 7 where an identifier text is expected. The two failures carry different messages. A
    // null report means that a plain launch must stay silent.
    const struct {
        const char* name;
        LaunchOptions options;
        bool handler;
        const char* report;
    } cases[] = {
        {"no handler", Application::notificationLaunchOptions("daily_local_friday_20:30"), false,
         "launch notification lost"},
        {"no text", platform::Value::Dictionary{{Application::launchNotificationKey, platform::Value(7)}},
         true, "launch notification ignored"},
        {"plain launch", std::nullopt, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        int taps = 0;
        if (c.handler) {
            f.application->setLaunchNotificationHandler([&](const std::string&) { ++taps; });
        }
        f.application->launch(c.options);
        // Lets a queued tap come through before counting, so that 0 means none was sent and not
        // that it is still waiting.
        f.loop->runUntilIdle();
        EXPECT_EQ(taps, 0);
        if (c.report) {
            // Asserted before indexing, since reports[0] would not exist if nothing had been
            // reported.
            ASSERT_EQ(f.reports.size(), 1u);
            EXPECT_EQ(f.reports[0].message, c.report);
        } else {
            EXPECT_TRUE(f.reports.empty());
        }
    }
}

} // namespace
} // namespace ui
