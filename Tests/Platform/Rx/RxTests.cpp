/*
 * Checks how values travel from relays through operators to subscribers, and how subscriptions
 * end. A behavior relay replays its current value to a new subscriber, a publish relay passes on
 * only what comes later. The throttle and observeOn tests use a manual run loop, whose clock and
 * turns move only when the test moves them, so delays and deliveries from other threads can be
 * checked step by step. Each subscription is held in a variable or a bag, and disposing of it must
 * stop delivery even of values already waiting.
 */
#include "Platform/Rx/BehaviorRelay.hpp"
#include "Platform/Rx/DisposeBag.hpp"
#include "Platform/Rx/PublishRelay.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using platform::RunLoop;

TEST(BehaviorRelay, GivesTheCurrentValueThenEveryChange) {
    rx::BehaviorRelay<int> relay(1);
    std::vector<int> seen;
    rx::DisposeBag bag;
    // The subscription itself delivers 1. The second 2 is heard as well, because a relay does not
    // drop repeats.
    relay.asObservable().subscribe([&](int value) { seen.push_back(value); }).disposed(bag);
    relay.accept(2);
    relay.accept(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(relay.value(), 2);

    bag.disposeAll();
    relay.accept(3);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(relay.observerCount(), 0u);
}

TEST(BehaviorRelay, ObserversOutlivingTheRelayAreHarmless) {
    rx::Disposable subscription;
    std::optional<rx::Observable<int>> stream;
    {
        rx::BehaviorRelay<int> relay(5);
        stream = relay.asObservable();
        subscription = stream->subscribe([](int) {});
    }
    // The relay is gone by now, yet both disposing and subscribing must still work. The late
    // subscriber hears nothing, not even the last value 5.
    subscription.dispose();
    int calls = 0;
    stream->subscribe([&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(PublishRelay, ObserverMayEndItsOwnAndOthersSubscriptionsWhileHearing) {
    rx::PublishRelay<std::string> relay;
    std::vector<std::string> heard;
    // Declared ahead of the first subscription so that its callback can capture it; it is filled
    // in before anything is emitted.
    rx::Disposable second;
    rx::Disposable first = relay.subscribe([&](const std::string& value) {
        heard.push_back("first:" + value);
        second.dispose();
        first.dispose();
    });
    second = relay.subscribe([&](const std::string& value) { heard.push_back("second:" + value); });
    // The first observer ends the second while "a" is still going round, so the second does not
    // hear even that value. It then ends itself, and "b" reaches no one.
    relay.accept("a");
    relay.accept("b");
    EXPECT_EQ(heard, std::vector<std::string>{"first:a"});
}

TEST(Observable, MapFilterSkipAndDistinctCompose) {
    rx::PublishRelay<int> relay;
    std::vector<std::string> seen;
    auto subscription = relay.asObservable()
                            .skip(1)
                            .filter([](int v) { return v >= 0; })
                            .map([](int v) { return v / 10; })
                            .distinctUntilChanged()
                            .map([](int v) { return std::to_string(v); })
                            .subscribe([&](const std::string& v) { seen.push_back(v); });
    // 99 is skipped, 10 gives 1, 11 gives 1 again and is dropped, -5 is filtered out, 25 gives 2,
    // 29 repeats it, and the last 10 gives 1. That 1 passes because distinctUntilChanged compares
    // only with the value just before.
    for (int value : {99, 10, 11, -5, 25, 29, 10}) {
        relay.accept(value);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "1"}));
    subscription.dispose();
}

TEST(Observable, ThrottlePassesTheFirstAndTheLatestAtTheEndOfEachInterval) {
    struct Step {
        double at;
        int value;
    };
    struct Case {
        const char* name;
        bool latest;
        std::vector<Step> steps;
        std::vector<std::pair<double, int>> expected;
    };
    // The interval is one second. In the fourth case 1 passes at 0.0 and 2 is held until 1.0; its
    // delivery opens an interval up to 2.0, so 3, arriving at 1.2, waits until then. Without
    // latest, 2 and 3 are lost and 4 passes at 1.1, as the interval from 0.0 is over.
    const std::vector<Case> cases{
        {"lone value passes at once", true, {{0.0, 1}}, {{0.0, 1}}},
        {"burst keeps the newest", true, {{0.0, 1}, {0.1, 2}, {0.2, 3}}, {{0.0, 1}, {1.0, 3}}},
        {"after a quiet interval passes at once", true, {{0.0, 1}, {1.5, 2}}, {{0.0, 1}, {1.5, 2}}},
        {"held value starts a new interval",
         true,
         {{0.0, 1}, {0.5, 2}, {1.2, 3}},
         {{0.0, 1}, {1.0, 2}, {2.0, 3}}},
        {"without latest the burst is dropped",
         false,
         {{0.0, 1}, {0.1, 2}, {0.2, 3}, {1.1, 4}},
         {{0.0, 1}, {1.1, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto loop = RunLoop::makeManual();
        rx::PublishRelay<int> relay;
        std::vector<std::pair<double, int>> seen;
        auto subscription = relay.asObservable().throttle(1.0, loop, c.latest).subscribe([&](int v) {
            seen.emplace_back(loop->now(), v);
        });
        for (const auto& step : c.steps) {
            // Steps give absolute times while advance takes a span, hence the difference.
            loop->advance(step.at - loop->now());
            relay.accept(step.value);
        }
        // Long enough for a value still held to come out, and to show that nothing else follows
        // it.
        loop->advance(5);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(Observable, ThrottleDisposedWhileHoldingAValueDropsIt) {
    auto loop = RunLoop::makeManual();
    rx::PublishRelay<int> relay;
    std::vector<int> seen;
    auto subscription = relay.asObservable().throttle(1.0, loop).subscribe([&](int v) { seen.push_back(v); });
    relay.accept(1);
    relay.accept(2);
    subscription.dispose();
    loop->advance(2);
    EXPECT_EQ(seen, std::vector<int>{1});
    // Disposing must take the timer off the loop too, not just silence it.
    EXPECT_FALSE(loop->nextDeadline());
}

// MARK: - observeOn

TEST(ObserveOn, ASubscriberOnTheLoopsThreadGetsTheCurrentValueAtOnce) {
    auto loop = RunLoop::makeManual();
    rx::BehaviorRelay<int> relay(1);
    std::vector<int> seen;
    // The manual loop counts the test's own thread as its thread, so the value is delivered inside
    // the subscribe call with nothing posted.
    auto subscription = relay.asObservable().observeOn(loop).subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<int>{1});
    relay.accept(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(loop->hasPostedWork());
}

TEST(ObserveOn, AValueFromAnotherThreadArrivesOnTheNextTurnUnlessDisposedFirst) {
    auto loop = RunLoop::makeManual();
    rx::PublishRelay<int> relay;
    std::vector<int> seen;
    auto subscription = relay.asObservable().observeOn(loop).subscribe([&](int v) { seen.push_back(v); });
    // Joining makes sure the value has been handed over before the check, so an empty list means
    // it is waiting for the loop and not that it is late.
    std::thread([&] { relay.accept(1); }).join();
    EXPECT_TRUE(seen.empty());
    loop->runOnce();
    EXPECT_EQ(seen, std::vector<int>{1});

    std::thread([&] { relay.accept(2); }).join();
    // The value 2 is already queued here; disposal must still keep it from the subscriber.
    subscription.dispose();
    loop->runUntilIdle();
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST(ObserveOn, AValueOnTheLoopsThreadWaitsBehindOnesStillWaiting) {
    auto loop = RunLoop::makeManual();
    rx::PublishRelay<int> relay;
    std::vector<int> seen;
    auto subscription = relay.asObservable().observeOn(loop).subscribe([&](int v) { seen.push_back(v); });
    std::thread([&] { relay.accept(1); }).join();
    relay.accept(2);
    EXPECT_TRUE(seen.empty()) << "2 must not overtake 1";
    // One turn delivers all that was waiting, in the order it was emitted.
    loop->runOnce();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // Nothing waits any more: at once again.
    relay.accept(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(ObserveOn, ValuesEmittedWhileOneIsDeliveredFollowItInOrder) {
    auto loop = RunLoop::makeManual();
    rx::BehaviorRelay<int> relay(0);
    std::vector<std::string> events;
    auto subscription = relay.asObservable().observeOn(loop).subscribe([&](int v) {
        events.push_back("begin " + std::to_string(v));
        if (v == 1) {
            // Emitted from inside the delivery of 1, these wait for the next turn. Delivered at
            // once they would nest, and "begin 2" would come before "end 1".
            relay.accept(2);
            relay.accept(3);
        }
        events.push_back("end " + std::to_string(v));
    });
    relay.accept(1);
    EXPECT_EQ(events, (std::vector<std::string>{"begin 0", "end 0", "begin 1", "end 1"}));
    loop->runOnce();
    EXPECT_EQ(events, (std::vector<std::string>{"begin 0", "end 0", "begin 1", "end 1", "begin 2", "end 2",
                                                "begin 3", "end 3"}));
    EXPECT_EQ(relay.value(), 3);
}

TEST(ObserveOn, ManyThreadsAndTheLoopKeepEachSubscriptionInOrder) {
    auto loop = RunLoop::makeManual();
    rx::PublishRelay<int> relay;
    std::vector<int> seen;
    auto subscription = relay.asObservable().observeOn(loop).subscribe([&](int v) { seen.push_back(v); });
    // Each thread emits its own increasing sequence; the loop's thread emits between turns.
    constexpr int threads = 4;
    constexpr int perThread = 200;
    std::vector<std::thread> workers;
    for (int t = 1; t <= threads; ++t) {
        workers.emplace_back([&relay, t] {
            for (int i = 0; i < perThread; ++i) {
                // With perThread below 1000, dividing a value by 1000 gives back its source: 2017
                // is the value 17 of thread 2, and the loop's own values have source 0.
                relay.accept(t * 1000 + i);
            }
        });
    }
    for (int i = 0; i < perThread; ++i) {
        relay.accept(i);
        loop->runOnce();
    }
    for (auto& worker : workers) {
        worker.join();
    }
    // Run after the joins, so nothing more can be posted and everything left is delivered: (4 + 1)
    // * 200 = 1000 values. The list needs no lock, since it is filled only on the loop's thread.
    loop->runUntilIdle();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>((threads + 1) * perThread));
    std::map<int, int> last;
    for (const int v : seen) {
        const int source = v / 1000;
        // Only the order within a source is checked; values of different sources may mix in any
        // way.
        EXPECT_TRUE(!last.contains(source) || last[source] < v) << v;
        last[source] = v;
    }
}

TEST(DisposeBag, EndsEverySubscriptionWhenItGoes) {
    rx::BehaviorRelay<int> relay(0);
    int calls = 0;
    {
        rx::DisposeBag bag;
        relay.subscribe([&](int) { ++calls; }).disposed(bag);
        relay.asObservable().map([](int v) { return v + 1; }).subscribe([&](int) { ++calls; }).disposed(bag);
        relay.accept(1);
    }
    relay.accept(2);
    // Two subscriptions each hear the current 0 and then 1, which makes four calls. The 2 comes
    // after the bag is gone and adds none.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(relay.observerCount(), 0u);
}
