#include "Platform/Core/Environment.hpp"
#include "Platform/Core/ScopedEnvironmentVariable.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace platform {
namespace {

constexpr const char* name = "PELLWYN_SCOPED_VARIABLE_TEST";

void setOrRemove(const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

TEST(ScopedEnvironmentVariable, HoldsItsValueForTheScopeThenPutsBackWhatWasThere) {
    // Set to nothing is not the same as not set: a program reading it may tell them apart.
    for (const std::optional<std::string>& before :
         {std::optional<std::string>{}, std::optional<std::string>{""},
          std::optional<std::string>{"the user's"}}) {
        setOrRemove(before);
        {
            ScopedEnvironmentVariable outer(name, "/dev/null");
            EXPECT_EQ(ProcessEnvironment::variable(name), "/dev/null");
            {
                ScopedEnvironmentVariable inner(name, "");
                EXPECT_EQ(ProcessEnvironment::variable(name), "");
            }
            EXPECT_EQ(ProcessEnvironment::variable(name), "/dev/null");
        }
        EXPECT_EQ(ProcessEnvironment::variable(name), before) << before.value_or("(not set)");
    }
    ::unsetenv(name);
}

} // namespace
} // namespace platform
