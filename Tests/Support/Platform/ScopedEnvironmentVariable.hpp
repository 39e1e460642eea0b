// Sets or removes one environment variable for the scope's life, then puts back what was there.
#pragma once

#include <optional>
#include <string>

namespace platform::testing {

class ScopedEnvironmentVariable {
public:
    // Nothing removes the variable.
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

} // namespace platform::testing
