/*
 * Answers questions about the process from the build settings, the environment and one atomic flag
 * that marks test runs.
 */
#include "Platform/Core/Environment.hpp"

#include <atomic>
#include <cstdlib>

namespace platform {

bool ProcessEnvironment::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

std::optional<std::string> ProcessEnvironment::variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Unset gives nothing, while a variable set to empty gives an empty string.
    if (!value) {
        return std::nullopt;
    }
    return std::string(value);
}

namespace {

std::atomic<bool> testRun{false};

} // namespace

bool ProcessEnvironment::isTestRun() {
    return testRun.load();
}

void ProcessEnvironment::setTestRun(bool value) {
    testRun.store(value);
}

} // namespace platform
