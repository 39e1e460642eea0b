/*
 * Builds and throws the shared type-mismatch error; a number where a Boolean belongs gives
 * "expected a Boolean, found number".
 */
#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

namespace pellwyn {

void throwJsonTypeMismatch(std::string_view expected, const Json& found) {
    // A discarded value, which nlohmann's parser returns for failed non-throwing parses, is
    // reported as "nothing".
    throw JsonDecodingError("expected " + std::string(expected) + ", found " +
                            (found.is_discarded() ? std::string("nothing") : std::string(found.type_name())));
}

} // namespace pellwyn
