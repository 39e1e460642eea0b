// What the rest of the program asks about the running process: build type, test run, device idiom.
#pragma once

namespace pellwyn {

struct Environment {
    Environment() = delete;

    // True only in a debug build; a constant false in release builds.
    static constexpr bool isDebug() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }

    // The test harness marked the process as a test run; read afresh on every call.
    static bool isTesting();

    // The device's user-interface idiom; another idiom makes both false. Read from the current device
    // on every call: the program fixes its device at start-up, and tests present other devices.
    static bool isPhone();
    static bool isPad();
};

} // namespace pellwyn
