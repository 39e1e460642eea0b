/*
 * Holds the one device profile shared by the whole process, a phone until another is set. A mutex
 * guards it and readers get a copy, so a later change doesn't affect a profile already fetched.
 */
#include "Platform/Core/Device.hpp"

#include <mutex>

namespace platform {

namespace {

struct DeviceState {
    std::mutex mutex;
    DeviceProfile profile = DeviceProfile::phone();
};

DeviceState& deviceState() {
    // Created on first use, so it is ready whenever a caller first needs it.
    static DeviceState shared;
    return shared;
}

} // namespace

std::optional<DeviceProfile> DeviceProfile::named(const std::string& name) {
    if (name == "phone") {
        return phone();
    }
    if (name == "pad") {
        return pad();
    }
    return std::nullopt;
}

DeviceProfile Device::current() {
    auto& shared = deviceState();
    std::lock_guard lock(shared.mutex);
    return shared.profile;
}

void Device::setCurrent(const DeviceProfile& profile) {
    auto& shared = deviceState();
    std::lock_guard lock(shared.mutex);
    shared.profile = profile;
}

} // namespace platform
