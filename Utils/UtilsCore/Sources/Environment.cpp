/*
 * Forwards each question to the platform layer and keeps no answer, so a changed device or test
 * mark shows at the next call.
 */
#include "Utils/UtilsCore/Sources/Environment.hpp"

#include "Platform/Core/Device.hpp"
#include "Platform/Core/Environment.hpp"

namespace pellwyn {

bool Environment::isTesting() {
    return platform::ProcessEnvironment::isTestRun();
}

bool Environment::isPhone() {
    return platform::Device::current().idiom == platform::DeviceIdiom::phone;
}

bool Environment::isPad() {
    return platform::Device::current().idiom == platform::DeviceIdiom::pad;
}

} // namespace pellwyn
