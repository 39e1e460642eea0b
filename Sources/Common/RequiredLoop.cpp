/*
 * Hands the loop back unchanged, or throws when it is null, with the bundle's name at the start of
 * the message.
 */
#include "Sources/Common/RequiredLoop.hpp"

#include <stdexcept>

namespace pellwyn {

std::shared_ptr<platform::RunLoop> requiredLoop(std::shared_ptr<platform::RunLoop> loop,
                                                const std::string& bundle) {
    if (!loop) {
        throw std::invalid_argument(bundle + " without a run loop");
    }
    return loop;
}

} // namespace pellwyn
