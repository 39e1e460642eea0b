/*
 * Exercises a run loop's posted work, timers, commit work and use across threads, together with
 * the notification center it carries. Manual loops have a clock the tests move themselves, so due
 * times compare as exact numbers; the two tests with threads use the system clock. Callbacks write
 * to local logs that are compared after a turn. Scheduled timers and observers are tied to the
 * handle or token returned, which is why the tests keep those in variables.
 */
#include "Platform/Core/RunLoop.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

using platform::RunLoop;

TEST(RunLoop, PostedWorkRunsInOrderOnALaterTurn) {
    auto loop = RunLoop::makeManual();
    std::vector<std::string> log;
    loop->post([&] {
        log.push_back("a");
        // Work posted while a turn runs waits for the next turn.
        loop->post([&] { log.push_back("c"); });
    });
    loop->post([&] { log.push_back("b"); });
    // Posting only queues the work, even on the loop's own thread.
    EXPECT_TRUE(log.empty());

    loop->runOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    loop->runOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    // The return value says whether the turn had anything to do; the queue is empty by now.
    EXPECT_FALSE(loop->runOnce());
}

TEST(RunLoop, CommitWorkRunsAtTheEndOfItsTurnOrAtAnEarlierCommit) {
    auto loop = RunLoop::makeManual();
    std::vector<std::string> log;
    // Due at once, but it fires after the posted work of the same turn, as the order below shows.
    auto timer = loop->schedule(0, [&] { log.push_back("timer"); });
    std::vector<double> times;
    loop->post([&] {
        loop->atCommit([&](double time) {
            log.push_back("commit");
            times.push_back(time);
            // What the commit itself asks for is part of it.
            loop->atCommit([&](double) { log.push_back("added"); });
        });
        log.push_back("posted");
        // Moves the clock while the turn is under way. The commit then receives 2, not the time at
        // which the turn began.
        loop->manualClock()->advance(2);
    });
    EXPECT_TRUE(loop->runOnce());
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "timer", "commit", "added"}));

    // A frame prepared before the turn ends commits there, at the time it shows; the turn's end then finds
    // nothing left.
    loop->atCommit([&](double time) {
        log.push_back("early");
        times.push_back(time);
    });
    // Commits with an explicit time of 5, while the clock still stands at 2.
    EXPECT_TRUE(loop->commit(5));
    EXPECT_FALSE(loop->commit());
    EXPECT_FALSE(loop->runOnce());
    EXPECT_EQ(log.back(), "early");
    EXPECT_EQ(log.size(), 5u);
    // The first entry is the clock's time at the end of the turn, the second the time handed to
    // commit.
    EXPECT_EQ(times, (std::vector<double>{2, 5}));
}

TEST(RunLoop, TimerNeverFiresInsideTheCallThatScheduledIt) {
    auto loop = RunLoop::makeManual();
    int fired = 0;
    // Even a delay of zero waits for a turn. Once fired, the handle reports itself inactive.
    auto timer = loop->schedule(0, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer.isActive());
    loop->runOnce();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isActive());
}

TEST(RunLoop, AdvanceFiresEachTimerAtItsOwnTimeInDueOrder) {
    // The clock starts at 100, so a delay mistaken for an absolute time would show.
    auto loop = RunLoop::makeManual(100);
    std::vector<std::pair<std::string, double>> log;
    // Builds a callback that logs its own name with the loop's time at the moment it fires. The
    // name is captured by copy because the parameter is gone by then.
    auto record = [&](std::string name) { return [&, name] { log.emplace_back(name, loop->now()); }; };
    auto late = loop->schedule(2.0, record("late"));
    auto early = loop->schedule(0.5, record("early"));
    auto sameTimeFirst = loop->schedule(1.0, record("same-1"));
    auto sameTimeSecond = loop->schedule(1.0, record("same-2"));
    loop->postAfter(1.5, [&] {
        log.emplace_back("posted-after", loop->now());
        // A timer scheduled from a timer still fires within the same advance when it falls inside it.
        loop->postAfter(0.25, record("chained"));
    });

    // Ends at 101.9, just short of the late timer at 102. The chained one is due at 101.5 + 0.25 =
    // 101.75 and still fits in. While a timer runs, now() is its due time, not the end of the
    // advance.
    loop->advance(1.9);
    const std::vector<std::pair<std::string, double>> expected{
        {"early", 100.5}, {"same-1", 101.0}, {"same-2", 101.0}, {"posted-after", 101.5}, {"chained", 101.75}};
    EXPECT_EQ(log, expected);
    EXPECT_DOUBLE_EQ(loop->now(), 101.9);

    loop->advance(0.1);
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log.back(), std::make_pair(std::string("late"), 102.0));
}

TEST(RunLoop, DestroyingOrCancellingTheHandleStopsTheTimer) {
    auto loop = RunLoop::makeManual();
    int fired = 0;
    {
        // The handle goes at the end of this block, before the timer is due.
        auto dropped = loop->schedule(1, [&] { ++fired; });
    }
    auto cancelled = loop->schedule(1, [&] { ++fired; });
    cancelled.cancel();
    // A timer may cancel another one that is due in the same pass.
    platform::TimerHandle victim;
    // Scheduled before its victim, so it fires first though both are due at 2. It refers to the
    // variable, which receives its handle on the next line; if the order were reversed, fired
    // would be 100.
    auto killer = loop->schedule(2, [&] { victim.cancel(); });
    victim = loop->schedule(2, [&] { fired += 100; });
    loop->advance(5);
    EXPECT_EQ(fired, 0);
}

TEST(RunLoop, HandleOutlivingItsLoopIsHarmless) {
    platform::TimerHandle handle;
    {
        auto loop = RunLoop::makeManual();
        handle = loop->schedule(1, [] {});
        EXPECT_TRUE(handle.isActive());
    }
    EXPECT_FALSE(handle.isActive());
    // Cancelling after the loop has gone must do nothing.
    handle.cancel();
}

TEST(RunLoop, PostFromAnotherThreadWakesTheLoopAndRunsOnIt) {
    auto loop = RunLoop::make(std::make_shared<platform::SystemClock>());
    // Atomic, because the wake-up runs on the posting thread, not on the one that runs the loop.
    std::atomic<int> wakeUps{0};
    loop->setWakeUp([&] { ++wakeUps; });
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> ran{0};
    std::thread::id ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            loop->post([&] {
                ranOn = std::this_thread::get_id();
                ++ran;
            });
        }
    });
    // With the worker finished and the loop not yet run, the count below shows one wake-up per
    // post, made by the posting calls.
    worker.join();
    EXPECT_EQ(wakeUps.load(), 100);
    // Runs turns on this thread until the condition holds, for at most 10 seconds, so lost work
    // fails the test instead of hanging it.
    EXPECT_TRUE(loop->runUntil([&] { return ran == 100; }, 10.0));
    EXPECT_EQ(ranOn, mainThread);
}

TEST(RunLoop, ReplacingTheWakeUpWaitsForACallStillRunning) {
    // A screen clears its wake-up before its window goes: no other thread may still be waking that window.
    auto loop = RunLoop::make(std::make_shared<platform::SystemClock>());
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> inside{false}, finished{false}, replaced{false};
    // This wake-up blocks until the test releases it, which holds the posting thread in the middle
    // of the call.
    loop->setWakeUp([&] {
        inside = true;
        released.wait();
        finished = true;
    });
    std::thread poster([&] { loop->post([] {}); });
    // Waits until the wake-up is really running; otherwise the replacement could get in first and
    // have nothing to wait for.
    while (!inside) {
        std::this_thread::yield();
    }
    std::thread replacer([&] {
        loop->setWakeUp({});
        replaced = true;
    });
    // Gives the replacer time to get through if it does not wait for the running call.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(replaced);
    // Must come before the joins, since both threads wait for it.
    release.set_value();
    replacer.join();
    poster.join();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(replaced);
}

TEST(RunLoop, RunUntilIdleStopsWorkThatKeepsRepostingItself) {
    auto loop = RunLoop::makeManual();
    long turns = 0;
    // Each run posts itself again, so the queue never becomes empty.
    std::function<void()> again = [&] {
        ++turns;
        loop->post(again);
    };
    loop->post(again);
    loop->runUntilIdle();
    EXPECT_GT(turns, 0);
    // The call returned with work still queued, which shows that it gives up at a limit of its
    // own.
    EXPECT_TRUE(loop->hasPostedWork());
}

TEST(RunLoop, MainScopeInstallsAndRestoresTheMainLoop) {
    // Expects no main loop at the start, so a scope left open by another test in this process
    // would fail here.
    EXPECT_EQ(RunLoop::main(), nullptr);
    auto outer = RunLoop::makeManual();
    {
        RunLoop::MainScope outerScope(outer);
        EXPECT_EQ(RunLoop::main(), outer);
        auto inner = RunLoop::makeManual();
        {
            // Scopes nest: the inner one puts back the loop it found, not an empty one.
            RunLoop::MainScope innerScope(inner);
            EXPECT_EQ(RunLoop::main(), inner);
        }
        EXPECT_EQ(RunLoop::main(), outer);
    }
    EXPECT_EQ(RunLoop::main(), nullptr);
}

TEST(RunLoop, NextDeadlineIsTheEarliestPendingTimer) {
    auto loop = RunLoop::makeManual(10);
    EXPECT_FALSE(loop->nextDeadline());
    auto a = loop->schedule(3, [] {});
    auto b = loop->schedule(1, [] {});
    // Deadlines are absolute: 10 + 1 = 11. Cancelling that timer leaves the one at 10 + 3 = 13.
    EXPECT_EQ(loop->nextDeadline(), 11.0);
    b.cancel();
    EXPECT_EQ(loop->nextDeadline(), 13.0);
}

TEST(NotificationCenter, ObserversHearTheirNameInOrderUntilTheTokenGoes) {
    auto loop = RunLoop::makeManual();
    auto& center = loop->notifications();
    std::vector<std::string> heard;
    auto first = center.observe(platform::AppNotification::didBecomeActive,
                                [&](const auto&) { heard.push_back("1"); });
    // Declared before it is assigned, so that the callback can refer to its own token.
    platform::ObserverToken second;
    second = center.observe(platform::AppNotification::didBecomeActive, [&](const auto&) {
        heard.push_back("2");
        // Removing oneself during delivery is allowed.
        second.reset();
    });
    auto other =
        center.observe(platform::AppNotification::willTerminate, [&](const auto&) { heard.push_back("x"); });

    center.post(platform::AppNotification::didBecomeActive);
    center.post(platform::AppNotification::didBecomeActive);
    // The second observer hears the first post, removes itself and misses the next one. "x" is
    // absent because its name is never posted.
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "2", "1"}));

    first.reset();
    center.post(platform::AppNotification::didBecomeActive);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(NotificationCenter, ObserverRemovedByAnEarlierObserverIsNotCalled) {
    auto center = platform::NotificationCenter::make();
    int calls = 0;
    platform::ObserverToken victim;
    // Registered first and therefore called first. The victim's token is reset in the middle of
    // the delivery, so the center must check before each call that the observer is still there.
    auto killer = center->observe("n", [&](const auto&) { victim.reset(); });
    victim = center->observe("n", [&](const auto&) { ++calls; });
    center->post("n");
    EXPECT_EQ(calls, 0);
}
