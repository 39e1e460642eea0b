// The device the program presents itself as: its idiom, logical screen and safe area, in points.
#pragma once

#include "Platform/Core/Environment.hpp"

#include <optional>
#include <string>

namespace platform {

struct DeviceProfile {
    DeviceIdiom idiom = DeviceIdiom::phone;
    std::string name;
    double screenWidth = 0;
    double screenHeight = 0;
    double safeAreaTop = 0;
    double safeAreaBottom = 0;

    bool operator==(const DeviceProfile&) const = default;

    static DeviceProfile phone() { return {DeviceIdiom::phone, "phone", 390, 844, 47, 34}; }
    static DeviceProfile pad() { return {DeviceIdiom::pad, "pad", 820, 1180, 24, 20}; }
    // "phone" or "pad".
    static std::optional<DeviceProfile> named(const std::string& name);
};

class Device {
public:
    // The profile chosen at start-up (a phone unless something chose otherwise).
    static DeviceProfile current();
    static void setCurrent(const DeviceProfile& profile);
};

// Presents the program as another device for the scope's life (tests of pad layouts).
class ScopedDevice {
public:
    explicit ScopedDevice(const DeviceProfile& profile) : previous_(Device::current()) {
        Device::setCurrent(profile);
    }
    ~ScopedDevice() { Device::setCurrent(previous_); }
    ScopedDevice(const ScopedDevice&) = delete;
    ScopedDevice& operator=(const ScopedDevice&) = delete;

private:
    DeviceProfile previous_;
};

} // namespace platform
