/*
 * Checks that a closure is repeated a given number of times, that zero and negative counts run
 * nothing, and that an exception ends the repetition.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/IntExtensions.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pellwyn {
namespace {

TEST(IntExtensionsTests, TimesRunsTheClosureCountTimes) {
    const struct {
        std::int64_t count;
        int runs;
    } cases[] = {{3, 3}, {1, 1}, {0, 0}, {-3, 0}, {INT64_MIN, 0}};
    for (const auto& c : cases) {
        int runs = 0;
        times(c.count, [&] { ++runs; });
        EXPECT_EQ(runs, c.runs) << c.count;
    }
}

TEST(IntExtensionsTests, AFailureEndsTheRepetition) {
    int runs = 0;
    // The exception thrown in the second of five runs reaches the caller, and the remaining three
    // runs don't happen.
    EXPECT_THROW(times(5,
                       [&] {
                           if (++runs == 2) {
                               throw std::runtime_error("stop");
                           }
                       }),
                 std::runtime_error);
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace pellwyn
