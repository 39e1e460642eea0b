#include "Utils/UtilsCore/Sources/Environment.hpp"

#include "Platform/Core/Device.hpp"
#include "Tests/Support/Platform/ScopedEnvironmentVariable.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pellwyn {
namespace {

using platform::testing::ScopedEnvironmentVariable;

TEST(EnvironmentTests, TestingFollowsTheVariableOnEveryRead) {
    const struct {
        std::optional<std::string> value;
        bool testing;
    } cases[] = {{"", true}, {"/tmp/config.xctestconfiguration", true}, {std::nullopt, false}};
    for (const auto& c : cases) {
        ScopedEnvironmentVariable variable("XCTestConfigurationFilePath", c.value);
        EXPECT_EQ(Environment::isTesting(), c.testing) << c.value.value_or("(absent)");
    }
}

TEST(EnvironmentTests, IdiomFlagsFollowTheDevice) {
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

TEST(EnvironmentTests, DebugFlagMatchesTheBuild) {
#ifdef NDEBUG
    EXPECT_FALSE(Environment::isDebug());
#else
    EXPECT_TRUE(Environment::isDebug());
#endif
}

} // namespace
} // namespace pellwyn
