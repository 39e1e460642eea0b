/*
 * Checks clamping to a range and the test for lying between two bounds. The two treat reversed
 * bounds differently: clamping reports them and still answers, while the between test accepts
 * either order. Reports are collected by a ScopedErrorTracker that lives for one table row or one
 * test.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/ComparableExtensions.hpp"

#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace pellwyn {
namespace {

TEST(ComparableExtensionsTests, ClampBoundsTheValueAndReportsReversedRanges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With reversed bounds the answer is `to`, whatever the value: 5, -5 and 50 in 10…0 all give
    // 0. NaN gives `from` in a proper range, hence -2 in -2…7. Equal bounds form a valid range of
    // one value and are not reported.
    const struct {
        double value, from, to, result;
        bool reported;
    } cases[] = {
        {5, 0, 10, 5, false},   {-1, 0, 10, 0, false},  {11, 0, 10, 10, false},  {3, 3, 3, 3, false},
        {0, 0, 10, 0, false},   {10, 0, 10, 10, false}, {5, 10, 0, 0, true},     {-5, 10, 0, 0, true},
        {50, 10, 0, 0, true},   {nan, 0, 1, 0, false},  {nan, -2, 7, -2, false}, {nan, 10, 0, 0, true},
        {-0.0, 0, 1, 0, false},
    };
    for (const auto& c : cases) {
        testing::ScopedErrorTracker errors;
        EXPECT_EQ(clamped(c.value, c.from, c.to), c.result) << c.value << " in " << c.from << "…" << c.to;
        if (c.reported) {
            // An assertion that stops the test, because the lines below index the first report.
            ASSERT_EQ(errors.reports().size(), 1u);
            EXPECT_EQ(errors.reports()[0].domain, "[Assertion]: Invalid Clamp Range");
            EXPECT_EQ(errors.reports()[0].parameters.at("message"), "`to` should be greater than `from`");
        } else {
            EXPECT_TRUE(errors.reports().empty()) << c.value << " in " << c.from << "…" << c.to;
        }
    }
}

TEST(ComparableExtensionsTests, ClampWorksForAnyOrderedType) {
    testing::ScopedErrorTracker errors;
    EXPECT_EQ(clamped<std::int64_t>(24, 0, 23), 23);
    // Strings compare alphabetically, so "m" lies past "k" and is cut back to it.
    EXPECT_EQ(clamped<std::string>("m", "a", "k"), "k");
    EXPECT_TRUE(errors.reports().empty());
}

TEST(ComparableExtensionsTests, BetweenAcceptsBoundsInEitherOrder) {
    const struct {
        int value, a, b;
        bool between;
    } cases[] = {{5, 10, 0, true},   {5, 0, 10, true},   {10, 0, 10, true}, {0, 10, 0, true},
                 {11, 0, 10, false}, {-1, 10, 0, false}, {4, 4, 4, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(isBetween(c.value, c.a, c.b), c.between) << c.value << " " << c.a << " " << c.b;
    }
    // Comparisons with NaN are false, so it lies between no bounds.
    EXPECT_FALSE(isBetween(std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0));
}

} // namespace
} // namespace pellwyn
