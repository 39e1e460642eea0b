/*
 * Drives one variable of the running process through nested scopes, so that each scope's restore
 * is read by the scope around it. The outermost scope puts the starting state in place: not set,
 * empty or a real text. The name has to be unset when the test begins, because the check after
 * each pass expects it to be unset again.
 */
#include "Platform/Core/Environment.hpp"
#include "Platform/Core/ScopedEnvironmentVariable.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform {
namespace {

constexpr const char* name = "PELLWYN_SCOPED_VARIABLE_TEST";

TEST(ScopedEnvironmentVariable, HoldsItsValueForTheScopeThenPutsBackWhatWasThere) {
    ASSERT_EQ(ProcessEnvironment::variable(name), std::nullopt);
    // Set to nothing is not the same as not set: a program reading it may tell them apart.
    for (const std::optional<std::string>& before :
         {std::optional<std::string>{}, std::optional<std::string>{""},
          std::optional<std::string>{"the user's"}}) {
        {
            ScopedEnvironmentVariable given(name, before);
            {
                ScopedEnvironmentVariable outer(name, "/dev/null");
                EXPECT_EQ(ProcessEnvironment::variable(name), "/dev/null");
                {
                    ScopedEnvironmentVariable removed(name, std::nullopt);
                    EXPECT_EQ(ProcessEnvironment::variable(name), std::nullopt);
                }
                EXPECT_EQ(ProcessEnvironment::variable(name), "/dev/null");
            }
            // Both sides are optionals, so an empty text put back as "not set", or the reverse,
            // fails here.
            EXPECT_EQ(ProcessEnvironment::variable(name), before) << before.value_or("(not set)");
        }
        EXPECT_EQ(ProcessEnvironment::variable(name), std::nullopt);
    }
}

} // namespace
} // namespace platform
