/*
 * Reads a rotator type from its exact, case-sensitive name; any other text gives nothing.
 */
#include "Sources/Common/Model/Board/Rotator.hpp"

namespace pellwyn {

std::optional<Rotator::Type> Rotator::typeFromRawValue(std::string_view raw) {
    if (raw == "static") {
        return Type::static_;
    }
    if (raw == "dynamic") {
        return Type::dynamic;
    }
    return std::nullopt;
}

} // namespace pellwyn
