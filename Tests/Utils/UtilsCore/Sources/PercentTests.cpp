/*
 * Checks that a Percent stays within 0 to 1 however it is made, that plain numbers convert to it
 * implicitly, and that equality and hashing agree. The clamping cases run under a recording error
 * tracker, which shows that out-of-range input is corrected without a report.
 */
#include "Utils/UtilsCore/Sources/Percent.hpp"

#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace pellwyn {
namespace {

TEST(PercentTests, EveryWayOfMakingOneClampsToTheUnitRange) {
    testing::ScopedErrorTracker errors;
    const struct {
        Percent percent;
        double value;
    } cases[] = {
        {Percent(1.5), 1},
        {Percent(-0.2), 0},
        {Percent(0.25), 0.25},
        {Percent(3), 1},
        {Percent(0), 0},
        {Percent(-7), 0},
        {Percent(std::numeric_limits<double>::infinity()), 1},
        {Percent(-std::numeric_limits<double>::infinity()), 0},
        {Percent(std::numeric_limits<double>::quiet_NaN()), 0},
        {Percent(0.5f), 0.5},
        {Percent::zero(), 0},
        {Percent(0.25).inverted(), 0.75},
        {Percent(0).inverted(), 1},
        {Percent(1).inverted(), 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].percent.value(), cases[i].value) << i;
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST(PercentTests, LiteralsConvertWhereAPercentIsExpected) {
    const Percent half = 0.5;
    const Percent full = 1;
    const Percent over = 2;
    EXPECT_EQ(half.value(), 0.5);
    EXPECT_EQ(full.value(), 1);
    EXPECT_EQ(over, full);
}

TEST(PercentTests, EqualPercentsHashAlike) {
    // 0.0, -0.0 and -3 (clamped to 0) must collapse into one element, with 0.5 as the other. The
    // two zeros compare equal but differ in their bits, so hashing the raw bytes would break this.
    const std::unordered_set<Percent> set{Percent(0.0), Percent(-0.0), Percent(-3), Percent(0.5)};
    EXPECT_EQ(set.size(), 2u);
}

} // namespace
} // namespace pellwyn
