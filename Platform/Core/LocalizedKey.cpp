/*
 * Fetches a key's text from the main localization and, in the second form, uses it as the format
 * for the arguments.
 */
#include "Platform/Core/LocalizedKey.hpp"

#include "Platform/Core/Localization.hpp"

namespace platform {

std::string localized(const LocalizedKey& key) {
    return Localization::main().text(key);
}

std::string localized(const LocalizedKey& key, const std::vector<FormatArgument>& arguments) {
    return Localization::format(Localization::main().text(key), arguments);
}

} // namespace platform
