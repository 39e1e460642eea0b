/*
 * Reads the variable's present value, then sets or removes it, and the destructor puts back what
 * was read. Scopes on one name must end in reverse order, or the last to end restores a stale
 * value.
 */
#include "Platform/Core/ScopedEnvironmentVariable.hpp"

#include "Platform/Core/Environment.hpp"

#include <cstdlib>
#include <utility>

namespace platform {

namespace {

void setOrRemoveVariable(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

} // namespace

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name,
                                                     const std::optional<std::string>& value)
    : name_(std::move(name)), previous_(ProcessEnvironment::variable(name_)) {
    setOrRemoveVariable(name_, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    setOrRemoveVariable(name_, previous_);
}

} // namespace platform
