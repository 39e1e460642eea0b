/*
 * Checks assertions that report a failure and let the caller go on. A false condition, a direct
 * failure call or an exception from a wrapped body becomes a report: its domain is a fixed prefix
 * plus the capitalised message, and its parameters carry the details, file and line. Reports go to
 * the installed error tracker, which is shared state, so tests install a scoped recorder or swap
 * the tracker by hand and put it back. Failures are also logged to stderr, without repeats.
 */
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/ErrorTracker.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pellwyn {
namespace {

using testing::ScopedErrorTracker;

TEST(SoftAssertTests, HoldingConditionEvaluatesNothingAndReportsNothing) {
    ScopedErrorTracker errors;
    int evaluated = 0;
    // Message and details are closures here, so that building them costs nothing while the
    // condition holds; a call to either would raise the counter.
    softAssert(
        true,
        [&] {
            ++evaluated;
            return std::string("message");
        },
        [&] {
            ++evaluated;
            return std::optional<std::string>("details");
        });
    softAssert([] { return true; }, "message");
    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(errors.reports().empty());
}

TEST(SoftAssertTests, ConditionClosureIsEvaluatedAndItsFailureReported) {
    ScopedErrorTracker errors;
    int calls = 0;
    // The condition must run exactly once, since a second call would repeat its side effects.
    softAssert(
        [&] {
            ++calls;
            return false;
        },
        "lazy failure");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors.domains(), std::vector<std::string>{"[Assertion]: Lazy Failure"});
}

TEST(SoftAssertTests, FailureWithoutDetailsReportsTheDomainAsMessage) {
    ScopedErrorTracker errors;
    // The expected line is counted from here, so the failing call has to stay on the very next
    // line.
    const unsigned line = __LINE__ + 1;
    softAssertionFailure("failed to create audio player");
    ASSERT_EQ(errors.reports().size(), 1u);
    const auto& report = errors.reports()[0];
    EXPECT_EQ(report.domain, "[Assertion]: Failed To Create Audio Player");
    EXPECT_EQ(report.code, 1);
    // Without details the message parameter falls back to the whole domain. The file is given by
    // name, without its directories.
    EXPECT_EQ(report.parameters, (ErrorTracker::Parameters{{"message", report.domain},
                                                           {"file", "SoftAssertTests.cpp"},
                                                           {"line", std::to_string(line)}}));
}

TEST(SoftAssertTests, DetailsBecomeTheMessageParameter) {
    ScopedErrorTracker errors;
    softAssert(1 > 2, "invalid clamp range", "`to` should be greater than `from`");
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].domain, "[Assertion]: Invalid Clamp Range");
    EXPECT_EQ(errors.reports()[0].parameters.at("message"), "`to` should be greater than `from`");
}

TEST(SoftAssertTests, DomainCapitalisesEveryWordOfTheMessage) {
    struct Case {
        std::string message;
        std::string domain;
    };
    // The rest of each word is lowered, so HEX becomes Hex. White space separates words but a
    // hyphen does not, which leaves ray in X-ray small, and 2nd has no first letter to raise.
    // Double blanks, tabs and line breaks pass through unchanged, and an empty message leaves just
    // the prefix.
    const Case cases[] = {
        {"invalid clamp range", "[Assertion]: Invalid Clamp Range"},
        {"corrupted HEX string", "[Assertion]: Corrupted Hex String"},
        {"", "[Assertion]: "},
        {"two  blanks\tand\nbreaks", "[Assertion]: Two  Blanks\tAnd\nBreaks"},
        {"mod should be zero", "[Assertion]: Mod Should Be Zero"},
        {"x-ray 2nd", "[Assertion]: X-ray 2nd"},
    };
    for (const auto& c : cases) {
        ScopedErrorTracker errors;
        softAssertionFailure(c.message);
        EXPECT_EQ(errors.domains(), std::vector<std::string>{c.domain}) << c.message;
    }
}

TEST(SoftAssertTests, NoThrowReportsACaughtFailureAndKeepsWhatWasDone) {
    struct Case {
        std::optional<std::string> message;
        std::string domain;
    };
    const Case cases[] = {
        {std::nullopt, "[Assertion]: Error Caught"},
        {"board not loaded", "[Assertion]: Board Not Loaded"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps the report count at one.
        ScopedErrorTracker errors;
        int steps = 0;
        softAssertNoThrow(
            [&] {
                ++steps;
                throw std::runtime_error("disk full");
            },
            c.message);
        EXPECT_EQ(steps, 1);
        ASSERT_EQ(errors.reports().size(), 1u);
        EXPECT_EQ(errors.reports()[0].domain, c.domain);
        // The exception's text serves as the details; the optional message affects only the
        // domain, which is Error Caught when none is given.
        EXPECT_EQ(errors.reports()[0].parameters.at("message"), "disk full");
    }
}

TEST(SoftAssertTests, NoThrowAroundASucceedingBodyReportsNothing) {
    ScopedErrorTracker errors;
    bool ran = false;
    softAssertNoThrow([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(errors.reports().empty());
}

TEST(SoftAssertTests, NoThrowDescribesFailuresThatAreNotStandardExceptions) {
    ScopedErrorTracker errors;
    // An int has no what() to read, so a fixed text takes the place of the description.
    softAssertNoThrow([] { throw 42; });
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].parameters.at("message"), "unknown error");
}

TEST(SoftAssertTests, EveryFailureIsLoggedOnceEvenWithNoTrackerToHearIt) {
    // Before the player agrees to analytics nothing tracks errors; a damaged file must still be told.
    const auto previous = errorTracker();
    setErrorTracker(nullptr);
    ::testing::internal::CaptureStderr();
    softAssert(true, "holds");
    softAssertionFailure("corrupted levels state", "not a JSON object; kept under levels.unreadable");
    // Message and details together decide what is a repeat. The second "no details" and the second
    // Regular are dropped, while Bold gets its own line although its message was seen before.
    softAssertionFailure("no details");
    softAssertionFailure("no details");
    softAssertionFailure("font weight is not provided", "Regular");
    softAssertionFailure("font weight is not provided", "Bold");
    softAssertionFailure("font weight is not provided", "Regular");
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Without this, later tests would inherit the null tracker.
    setErrorTracker(previous);
    // The log shows the message as written, without the prefix and capitals of the domain, and
    // adds the details after a colon only when there are some.
    EXPECT_EQ(log, "pellwyn: corrupted levels state: not a JSON object; kept under levels.unreadable\n"
                   "pellwyn: no details\n"
                   "pellwyn: font weight is not provided: Regular\n"
                   "pellwyn: font weight is not provided: Bold\n");
}

TEST(SoftAssertTests, WithoutATrackerEveryAssertionIsDroppedAndTheCallerGoesOn) {
    // A tracker that was installed and then taken away must hear nothing of what follows.
    ScopedErrorTracker removed;
    // This is the recorder made just above, so restoring it later lets it hear the final failure.
    const auto previous = errorTracker();
    setErrorTracker(nullptr);
    int after = 0;
    bool bodyRan = false;
    softAssert(false, "nobody listens", "details");
    ++after;
    softAssertionFailure("nobody listens");
    ++after;
    softAssertNoThrow([&] {
        // Set before the throw, to show that the body runs even when nothing can receive its
        // failure.
        bodyRan = true;
        throw std::runtime_error("lost");
    });
    ++after;
    setErrorTracker(previous);

    EXPECT_EQ(after, 3) << "each assertion returned to its caller";
    EXPECT_TRUE(bodyRan);
    EXPECT_TRUE(removed.reports().empty());
    // Reports reach a tracker again as soon as one is installed.
    softAssertionFailure("heard again");
    EXPECT_EQ(removed.domains(), std::vector<std::string>{"[Assertion]: Heard Again"});
}

} // namespace
} // namespace pellwyn
