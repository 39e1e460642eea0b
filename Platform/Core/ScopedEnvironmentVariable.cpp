#include "Platform/Core/ScopedEnvironmentVariable.hpp"

#include "Platform/Core/Environment.hpp"

#include <cstdlib>

namespace platform {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::string& value)
    : name_(std::move(name)), previous_(ProcessEnvironment::variable(name_)) {
    ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    if (previous_) {
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

} // namespace platform
