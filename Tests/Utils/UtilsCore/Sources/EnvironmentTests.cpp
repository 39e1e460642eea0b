/*
 * Checks the flags for test runs, device idiom and build type. Scoped overrides change the
 * process-wide state for a block and put it back, so the flags must be read afresh and not
 * remembered.
 */
#include "Utils/UtilsCore/Sources/Environment.hpp"

#include "Platform/Core/Device.hpp"
#include "Platform/Core/Environment.hpp"
#include "Platform/Core/ScopedEnvironmentVariable.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pellwyn {
namespace {

using platform::ScopedEnvironmentVariable;

// The harness's mark, not the environment of some other platform's test runner, makes a test run.
TEST(EnvironmentTests, TestingFollowsTheHarnessMarkOnEveryRead) {
    EXPECT_TRUE(Environment::isTesting()) << "the test harness marks its processes";
    {
        platform::ScopedTestRun off(false);
        ScopedEnvironmentVariable foreign("XCTestConfigurationFilePath", "");
        EXPECT_FALSE(Environment::isTesting());
    }
    // The mark is back once the block ends; an answer cached inside it would still be false.
    EXPECT_TRUE(Environment::isTesting());
}

TEST(EnvironmentTests, IdiomFlagsFollowTheDevice) {
    // Starts from the phone profile and changes only the idiom, so both flags being false must
    // come from that field.
    platform::DeviceProfile other = platform::DeviceProfile::phone();
    other.idiom = platform::DeviceIdiom::unspecified;
    const struct {
        platform::DeviceProfile profile;
        bool phone;
        bool pad;
    } cases[] = {{platform::DeviceProfile::phone(), true, false},
                 {platform::DeviceProfile::pad(), false, true},
                 {other, false, false}};
    for (const auto& c : cases) {
        platform::ScopedDevice device(c.profile);
        EXPECT_EQ(Environment::isPhone(), c.phone) << c.profile.name;
        EXPECT_EQ(Environment::isPad(), c.pad) << c.profile.name;
    }
}

// Follows NDEBUG as seen by this test, so the tests and the library must be built with the same
// setting.
TEST(EnvironmentTests, DebugFlagMatchesTheBuild) {
#ifdef NDEBUG
    EXPECT_FALSE(Environment::isDebug());
#else
    EXPECT_TRUE(Environment::isDebug());
#endif
}

} // namespace
} // namespace pellwyn
