/*
 * Remembers a variable's value, changes it, and puts the old state back on destruction.
 */
#include "Tests/Support/Platform/ScopedEnvironmentVariable.hpp"

#include <cstdlib>
#include <utility>

namespace platform::testing {

namespace {

void setVariable(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

} // namespace

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name,
                                                     const std::optional<std::string>& value)
    : name_(std::move(name)) {
    // Copied before the change, since setenv may invalidate the pointer getenv gave. A variable
    // that was unset leaves previous_ empty, so the destructor removes it; one set to an empty
    // string is restored as such.
    if (const char* old = std::getenv(name_.c_str())) {
        previous_ = old;
    }
    setVariable(name_, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    setVariable(name_, previous_);
}

} // namespace platform::testing
