// An environment variable set or removed for the scope's life, then put back as it was (or removed if it was
// not set), so that processes started later (a browser, a helper) inherit the environment the program was
// given.
#pragma once

#include <optional>
#include <string>

namespace platform {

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

} // namespace platform
