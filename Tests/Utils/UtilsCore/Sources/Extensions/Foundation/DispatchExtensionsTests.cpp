/*
 * Checks the helpers that put work on run loops: delayed calls, calls on the main loop, and
 * computing a value in one place to deliver it in another. Manual loops stand still until a test
 * runs or advances them, so the order of steps is fixed and nothing waits for real time.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/DispatchExtensions.hpp"

#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace pellwyn {
namespace {

TEST(DispatchExtensionsTests, DelayedWorkRunsOnceItsTimeHasCome) {
    auto loop = platform::RunLoop::makeManual();
    int runs = 0;
    asyncAfterDelay(*loop, 0.5, [&] { ++runs; });
    loop->runUntilIdle();
    // Running until idle doesn't bring delayed work forward; it runs once the loop's clock has
    // been advanced by the full 0.5.
    EXPECT_EQ(runs, 0);
    loop->advance(0.5);
    EXPECT_EQ(runs, 1);
}

TEST(DispatchExtensionsTests, MainAsyncAfterZeroRunsOnALaterTurnOfTheMainQueue) {
    auto loop = platform::RunLoop::makeManual();
    // Makes the manual loop the main one for this scope, which is how mainAsyncAfter finds it.
    platform::RunLoop::MainScope scope(loop);
    bool ran = false;
    mainAsyncAfter(0, [&] { ran = true; });
    EXPECT_FALSE(ran);
    loop->runOnce();
    EXPECT_TRUE(ran);
}

TEST(DispatchExtensionsTests, MainAsyncAfterWithoutAMainLoopIsReported) {
    // The case needs a thread of control with no main loop installed, so a scope left over from
    // elsewhere stops the test here.
    ASSERT_EQ(platform::RunLoop::main(), nullptr);
    testing::ScopedErrorTracker errors;
    mainAsyncAfter(1, [] {});
    EXPECT_EQ(errors.domains(), std::vector<std::string>{"[Assertion]: No Main Run Loop"});
}

TEST(DispatchExtensionsTests, ComputeThenDeliverProducesNowAndDeliversLater) {
    auto main = platform::RunLoop::makeManual();
    std::vector<std::string> steps;
    std::optional<int> delivered;
    computeThenDeliver(
        [&] {
            steps.push_back("produce");
            return 5;
        },
        *main,
        [&](int product) {
            steps.push_back("deliver");
            delivered = product;
        });
    steps.push_back("returned");
    main->runOnce();
    // The value is produced inside the call itself, before it returns; delivery waits for the next
    // turn of the loop.
    EXPECT_EQ(steps, (std::vector<std::string>{"produce", "returned", "deliver"}));
    EXPECT_EQ(delivered, 5);
}

TEST(DispatchExtensionsTests, ComputeAsyncProducesOnTheWorkQueueAndDeliversOnTheOther) {
    auto work = platform::RunLoop::makeManual();
    auto delivery = platform::RunLoop::makeManual();
    std::thread::id producedOn;
    // A unique_ptr can't be copied, so this also requires the product to be moved all the way to
    // the delivery closure.
    std::unique_ptr<int> delivered;
    computeAsync(
        [&] {
            producedOn = std::this_thread::get_id();
            return std::make_unique<int>(7);
        },
        work, delivery, [&](std::unique_ptr<int> product) { delivered = std::move(product); });
    EXPECT_FALSE(delivery->runOnce());
    std::thread worker([&] { work->runUntilIdle(); });
    // Joining first makes it safe to read producedOn, which the worker thread writes.
    worker.join();
    EXPECT_NE(producedOn, std::this_thread::get_id());
    EXPECT_EQ(delivered, nullptr);
    delivery->runOnce();
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(*delivered, 7);
}

} // namespace
} // namespace pellwyn
