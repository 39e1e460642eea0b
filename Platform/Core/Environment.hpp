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
};

} // namespace platform
