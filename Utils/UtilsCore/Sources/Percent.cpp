/*
 * Holds the clamp behind Percent's converting constructors: 1.7 becomes 1.
 */
#include "Utils/UtilsCore/Sources/Percent.hpp"

#include "Utils/UtilsCore/Sources/Extensions/Foundation/ComparableExtensions.hpp"

namespace pellwyn {

double Percent::clampToUnit(double value) {
    return clamped(value, 0.0, 1.0);
}

} // namespace pellwyn
