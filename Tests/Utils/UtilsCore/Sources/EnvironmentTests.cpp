#include "Utils/UtilsCore/Sources/Environment.hpp"

#include "Platform/Core/Device.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace pellwyn {
namespace {

// Sets or removes an environment variable for the scope's life.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            previous_ = old;
        }
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(EnvironmentTests, TestingFollowsTheVariableOnEveryRead) {
    const struct {
        std::optional<std::string> value;
        bool testing;
    } cases[] = {{"", true}, {"/tmp/config.xctestconfiguration", true}, {std::nullopt, false}};
    for (const auto& c : cases) {
        ScopedVariable variable("XCTestConfigurationFilePath", c.value);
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
