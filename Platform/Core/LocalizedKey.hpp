// A key of one of the bundle's localisation tables, as the generated accessors name them, and its text.
#pragma once

#include "Platform/Core/FormatArgument.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LocalizedKey {
    std::string_view table;
    std::string_view key;

    bool operator==(const LocalizedKey&) const = default;
};

// The key's text in the program's language (Localization::main()); the key itself when no table has it.
std::string localized(const LocalizedKey& key);
// The key's text as a format whose placeholders take the arguments (see Localization::format).
std::string localized(const LocalizedKey& key, const std::vector<FormatArgument>& arguments);

} // namespace platform
