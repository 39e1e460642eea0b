/*
 * Drives Analytics with a counting storage and recording drains, then compares what reached the
 * drains with what was written. An event passes the enabled switch first, then, if it is
 * once-only, a stored mark under its key, and then goes to the drains. The tests cover that path
 * alone, under reentry and under threads, and also through the ErrorTracker interface. The
 * composite and history variants are checked on their own at the end.
 */
#include "Utils/Analytics/Core/Sources/Analytics.hpp"

#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/Analytics/Core/Sources/HistoryAnalytics.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace pellwyn {
namespace {

using platform::Value;

class RecordingDrain final : public AnalyticsDrain {
public:
    void track(const AnalyticsEvent& event) override {
        events.push_back(event);
        // The event is stored before the callback runs, so anything the callback tracks lands
        // after it in `events`.
        if (onTrack) {
            onTrack(event);
        }
    }

    std::vector<AnalyticsEvent> events;
    std::function<void(const AnalyticsEvent&)> onTrack;
};

// Counts the storage's writes, so tests can see that a dropped or repeated event wrote nothing.
class CountingStorage final : public Storage {
public:
    // Reads are passed on without being counted; only writes matter to the tests.
    std::optional<Value> valueForKey(const std::string& key) const override { return inner.valueForKey(key); }
    void setValueForKey(std::optional<Value> value, const std::string& key) override {
        ++writes;
        inner.setValueForKey(std::move(value), key);
    }

    InMemoryStorage inner;
    int writes = 0;
};

// Analytics wired to one storage and one drain that the test can inspect. The members must stay in
// this order, because `analytics` is built from the two above it. It starts disabled, so tests
// that expect events call setEnabled(true) first.
struct Fixture {
    std::shared_ptr<CountingStorage> storage = std::make_shared<CountingStorage>();
    std::shared_ptr<RecordingDrain> drain = std::make_shared<RecordingDrain>();
    Analytics analytics{storage, {drain}};
};

const AnalyticsEvent levelOpened = AnalyticsEvent::plain("Level Opened", {{"Level", "3"}});
const AnalyticsEvent firstLaunch =
    AnalyticsEvent::plain("Notifications Access", {{"Result", "Granted"}}, true);
// The key holds only a fixed prefix and the event's name, so events that differ just in parameters
// share one mark.
const std::string firstLaunchKey = "disposable_event_Notifications Access";

// A key exists for every event, even for those that are not once-only; for an error it is built
// from the domain.
TEST(AnalyticsEventTests, OnceOnlyFlagAndKeyPerCase) {
    const AnalyticsEvent error = AnalyticsEvent::error({"[Assertion]: Bad", 1, {}});
    const struct {
        AnalyticsEvent event;
        bool unique;
        std::string key;
    } cases[] = {
        {levelOpened, false, "disposable_event_Level Opened"},
        {firstLaunch, true, firstLaunchKey},
        {error, false, "disposable_event_[Assertion]: Bad"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.event.isUnique(), c.unique) << c.event.description();
        EXPECT_EQ(c.event.oneShotKey(), c.key) << c.event.description();
    }
}

// Each event differs from the first in one respect: a parameter, the once-only flag, the name, or
// being an error whose domain equals the plain event's name.
TEST(AnalyticsEventTests, EqualityAndHashCoverCaseAndEveryField) {
    const AnalyticsEvent events[] = {
        levelOpened,
        AnalyticsEvent::plain("Level Opened", {{"Level", "4"}}),
        AnalyticsEvent::plain("Level Opened", {{"Level", "3"}}, true),
        AnalyticsEvent::plain("Level Closed", {{"Level", "3"}}),
        AnalyticsEvent::error({"Level Opened", 0, {}}),
    };
    // Compares every pair in both directions, so equality must hold on the diagonal and nowhere
    // else.
    for (std::size_t i = 0; i < std::size(events); ++i) {
        for (std::size_t j = 0; j < std::size(events); ++j) {
            EXPECT_EQ(events[i] == events[j], i == j) << i << " " << j;
        }
    }
    // Only equal events are required to share a hash. Different hashes for different events are
    // not asserted, since collisions are allowed.
    EXPECT_EQ(std::hash<AnalyticsEvent>{}(levelOpened),
              std::hash<AnalyticsEvent>{}(AnalyticsEvent::plain("Level Opened", {{"Level", "3"}})));
}

TEST(AnalyticsEventTests, DescriptionShowsCaseAndPayload) {
    EXPECT_EQ(levelOpened.description(),
              R"(plain(name: "Level Opened", params: ["Level": "3"], unique: false))");
    EXPECT_EQ(AnalyticsEvent::error({"D", 2, {}}).description(),
              R"(error(domain: "D", code: 2, parameters: [:]))");
}

// A stored mark blocks the event only if it reads as true. False and the text "yes" do not, so the
// event goes out and the mark is overwritten with true, which is one write. The number 1 does
// block, and stays 1 rather than being normalised.
TEST(AnalyticsTests, OnceOnlyMarksAcrossEnabledAndStoredMarks) {
    const struct {
        const char* name;
        bool enabled;
        std::optional<Value> storedMark;
        bool forwarded;
        std::optional<Value> markAfter;
        int writes;
    } cases[] = {
        {"disabled, no mark", false, std::nullopt, false, std::nullopt, 0},
        {"disabled, marked", false, Value(true), false, Value(true), 0},
        {"enabled, no mark", true, std::nullopt, true, Value(true), 1},
        {"enabled, marked", true, Value(true), false, Value(true), 0},
        {"enabled, false mark", true, Value(false), true, Value(true), 1},
        {"enabled, text mark", true, Value("yes"), true, Value(true), 1},
        {"enabled, mark 1", true, Value(1), false, Value(1), 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        if (c.storedMark) {
            // Seeds the mark through `inner`, past the counter, so `writes` shows only what
            // Analytics itself wrote.
            f.storage->inner.setValueForKey(c.storedMark, firstLaunchKey);
        }
        f.analytics.setEnabled(c.enabled);
        f.analytics.track(firstLaunch);
        EXPECT_EQ(f.drain->events.size(), c.forwarded ? 1u : 0u) << c.name;
        EXPECT_EQ(f.storage->valueForKey(firstLaunchKey), c.markAfter) << c.name;
        EXPECT_EQ(f.storage->writes, c.writes) << c.name;
    }
}

// An event dropped while disabled must not use up its single chance: no mark is written, so the
// same event still passes after enabling.
TEST(AnalyticsTests, DisabledDropsAndEnablingLetsTheSameEventThroughOnce) {
    Fixture f;
    f.analytics.track(firstLaunch);
    f.analytics.track(levelOpened);
    EXPECT_TRUE(f.drain->events.empty());
    EXPECT_EQ(f.storage->writes, 0);

    f.analytics.setEnabled(true);
    f.analytics.track(firstLaunch);
    // Same name with another result, hence the same key: it is dropped although the event is not
    // equal to the first.
    f.analytics.track(AnalyticsEvent::plain("Notifications Access", {{"Result", "Denied"}}, true));
    f.analytics.track(firstLaunch);
    EXPECT_EQ(f.drain->events, std::vector<AnalyticsEvent>{firstLaunch});
    EXPECT_EQ(f.storage->boolForKey(firstLaunchKey), true);
}

TEST(AnalyticsTests, OrdinaryAndErrorEventsGoThroughEveryTime) {
    Fixture f;
    f.analytics.setEnabled(true);
    const auto error = AnalyticsEvent::error({"[Assertion]: Bad", 1, {}});
    for (int i = 0; i < 2; ++i) {
        f.analytics.track(levelOpened);
        f.analytics.track(error);
    }
    EXPECT_EQ(f.drain->events, (std::vector<AnalyticsEvent>{levelOpened, error, levelOpened, error}));
    EXPECT_EQ(f.storage->writes, 0);
}

// The mark does not depend on a drain receiving the event, so adding a drain later does not bring
// back an event that was already spent.
TEST(AnalyticsTests, WithoutBackEndsMarksAreStillWritten) {
    auto storage = std::make_shared<InMemoryStorage>();
    Analytics analytics(storage, {});
    analytics.setEnabled(true);
    analytics.track(firstLaunch);
    EXPECT_EQ(storage->boolForKey(firstLaunchKey), true);
}

// Calls through the base interface, as code that knows only the installed tracker does. The first
// report is lost rather than queued, so enabling does not replay it.
TEST(AnalyticsTests, ErrorTrackerReportsBecomeErrorEventsOnlyWhileEnabled) {
    Fixture f;
    ErrorTracker& tracker = f.analytics;
    tracker.track("[Assertion]: Dropped", 1, {});
    f.analytics.setEnabled(true);
    tracker.track("[Assertion]: Kept", 1, {{"line", "4"}});
    EXPECT_EQ(f.drain->events,
              std::vector<AnalyticsEvent>{AnalyticsEvent::error({"[Assertion]: Kept", 1, {{"line", "4"}}})});
}

TEST(AnalyticsTests, InstalledAsTrackerItTurnsSoftAssertionsIntoEvents) {
    // Used here only to put the previous tracker back at the end of the test; its own recorder is
    // replaced by `analytics` below.
    testing::ScopedErrorTracker restore;
    auto storage = std::make_shared<InMemoryStorage>();
    auto drain = std::make_shared<RecordingDrain>();
    auto analytics =
        std::make_shared<Analytics>(storage, std::vector<std::shared_ptr<AnalyticsDrain>>{drain});
    analytics->setEnabled(true);
    setErrorTracker(analytics);
    softAssertionFailure("corrupted settings json");
    // ASSERT rather than EXPECT, because the lines after it index the first event and dereference
    // its error.
    ASSERT_EQ(drain->events.size(), 1u);
    ASSERT_NE(drain->events[0].asError(), nullptr);
    // The domain carries the message with each word capitalised.
    EXPECT_EQ(drain->events[0].asError()->domain, "[Assertion]: Corrupted Settings Json");
}

// The mark has to be stored before the drains are called. If it were stored afterwards, the inner
// firstLaunch would pass again and recurse without end. A non-recursive lock held during the drain
// call would block the nested track as well.
TEST(AnalyticsTests, BackEndMayTrackAgainFromInsideAOnceOnlyEvent) {
    Fixture f;
    f.analytics.setEnabled(true);
    const auto nested = AnalyticsEvent::plain("Consent Given", {}, true);
    f.drain->onTrack = [&](const AnalyticsEvent& event) {
        if (event == firstLaunch) {
            f.analytics.track(nested);
            f.analytics.track(firstLaunch);
        }
    };
    f.analytics.track(firstLaunch);
    EXPECT_EQ(f.drain->events, (std::vector<AnalyticsEvent>{firstLaunch, nested}));
}

// Checking and setting the mark must be one atomic step. Of 4 × 200 = 800 calls exactly one may
// pass, whereas a separate read and write would let several threads see no mark.
TEST(AnalyticsTests, ConcurrentTrackersPassTheMarkOnlyOnce) {
    Fixture f;
    f.analytics.setEnabled(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                f.analytics.track(firstLaunch);
            }
        });
    }
    // Joining first makes it valid to read the drain and the counter below without a lock.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(f.drain->events.size(), 1u);
    EXPECT_EQ(f.storage->writes, 1);
}

// The list is taken literally, with no sorting and no removal of duplicates, so `second` receives
// the one event twice.
TEST(CompositeAnalyticsTests, CallsDrainsInListOrderAndRepeatsListedTwice) {
    std::vector<std::string> order;
    auto first = std::make_shared<RecordingDrain>();
    auto second = std::make_shared<RecordingDrain>();
    first->onTrack = [&](const AnalyticsEvent&) { order.push_back("first"); };
    second->onTrack = [&](const AnalyticsEvent&) { order.push_back("second"); };
    CompositeAnalytics composite({second, first, second});
    composite.track(levelOpened);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "second"}));
    EXPECT_EQ(second->events, (std::vector<AnalyticsEvent>{levelOpened, levelOpened}));
}

// History skips both the enabled switch and the once-only marks: the first two calls come before
// setEnabled, repeat a once-only event, and are both kept without a storage write.
TEST(HistoryAnalyticsTests, RecordsEverythingWhateverTheState) {
    auto storage = std::make_shared<CountingStorage>();
    HistoryAnalytics history(storage);
    history.track(firstLaunch);
    history.track(firstLaunch);
    history.setEnabled(true);
    // The cast selects the three-argument track of the ErrorTracker interface.
    static_cast<ErrorTracker&>(history).track("E", 3, {});
    EXPECT_EQ(history.events,
              (std::vector<AnalyticsEvent>{firstLaunch, firstLaunch, AnalyticsEvent::error({"E", 3, {}})}));
    EXPECT_EQ(storage->writes, 0);
}

} // namespace
} // namespace pellwyn
