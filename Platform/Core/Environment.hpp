// Facts about the running process: build type, environment variables and the device it pretends to be.
#pragma once

#include <optional>
#include <string>

namespace platform {

enum class DeviceIdiom { phone, pad, unspecified };

struct ProcessEnvironment {
    // True in a debug build (NDEBUG not defined).
    static bool isDebugBuild();
    static std::optional<std::string> variable(const std::string& name);
    static bool hasVariable(const std::string& name) { return variable(name).has_value(); }

    // Whether the process runs under the test harness, which says so before any test runs; the game
    // itself never does.
    static bool isTestRun();
    static void setTestRun(bool testRun);
};

// Marks the process as a test run, or not, for the scope's life.
class ScopedTestRun {
public:
    explicit ScopedTestRun(bool testRun) : previous_(ProcessEnvironment::isTestRun()) {
        ProcessEnvironment::setTestRun(testRun);
    }
    ~ScopedTestRun() { ProcessEnvironment::setTestRun(previous_); }
    ScopedTestRun(const ScopedTestRun&) = delete;
    ScopedTestRun& operator=(const ScopedTestRun&) = delete;

private:
    bool previous_;
};

} // namespace platform
