/*
 * Turns a raw colour number into an ID through explicit cases, so an unknown number never becomes
 * an ID.
 */
#include "Sources/Common/Model/Board/Figure.hpp"

namespace pellwyn {

std::optional<Figure::ID> Figure::idFromRawValue(std::int64_t raw) {
    switch (raw) {
    case 0:
        return ID::orange;
    case 1:
        return ID::blue;
    case 2:
        return ID::violet;
    default:
        return std::nullopt;
    }
}

} // namespace pellwyn
